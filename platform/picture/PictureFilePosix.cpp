#include "platform/picture/PictureFile.h"

#include "platform/failure/Failure.h"
#include "platform/files/TextFileReader.h"
#include "platform/os/FileErrors.h"
#include "platform/picture/PictureCanvas.h"

#include <algorithm>
#include <new>
#include <sys/stat.h>

namespace glimmer {

std::string readPictureFile(const std::string& path) {
    // A pattern names no one file: the same failure as for any other name opened (52).
    os::checkFileName(path);
    // Held whole while it is decoded, so the memory left bounds it as well; a small file is
    // not worth the reading of /proc.
    constexpr std::uint64_t alwaysFits = std::uint64_t(16) << 20;
    struct stat named {};
    const bool small = ::stat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
                       std::uint64_t(named.st_size) < alwaysFits;
    const std::uint64_t cap =
        small ? alwaysFits : std::min(largestPictureFile, memoryLeftForProcess() / 2);
    try {
        return readFileBytes(path, std::size_t(cap));
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
}

} // namespace glimmer
