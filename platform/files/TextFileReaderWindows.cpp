#include "platform/files/TextFileReader.h"

#include "platform/files/WindowsFile.h"

#include <limits>

namespace glimmer {

std::string readFileBytes(const std::string& path) {
    return readWindowsFile(path, std::numeric_limits<std::uint64_t>::max() / 2);
}

} // namespace glimmer
