#include "platform/picture/PictureFile.h"

#include "platform/files/WindowsFile.h"
#include "platform/os/FileErrors.h"
#include "platform/picture/PictureCanvas.h"

#include <algorithm>

namespace glimmer {

std::string readPictureFile(const std::string& path) {
    // A pattern names no one file: the same failure as for any other name opened (52).
    os::checkFileName(path);
    // Held whole while it is decoded, so the memory left bounds it as well.
    return readWindowsFile(path, std::min(largestPictureFile, memoryLeftForProcess() / 2));
}

} // namespace glimmer
