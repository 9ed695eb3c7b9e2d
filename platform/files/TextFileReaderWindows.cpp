#include "platform/files/TextFileReader.h"

#include "platform/files/WindowsFile.h"

namespace glimmer {

std::string readFileBytes(const std::string& path, std::size_t sizeCap, PastCap pastCap) {
    return readWindowsFile(path, sizeCap, pastCap == PastCap::Cuts);
}

} // namespace glimmer
