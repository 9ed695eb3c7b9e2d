#include "platform/picture/PictureFile.h"

#include "platform/files/WindowsFile.h"
#include "platform/picture/PictureCanvas.h"

#include <algorithm>

namespace glimmer {

std::string readPictureFile(const std::string& path) {
    // Held whole while it is decoded, so the memory left bounds it as well.
    return readWindowsFile(path, std::min(largestPictureFile, memoryLeftForProcess() / 2));
}

} // namespace glimmer
