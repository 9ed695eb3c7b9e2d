#include "changer/desktop/BitmapPath.h"

#include "platform/os/windows/WindowsPath.h"

namespace glimmer {

// The file the run wrote, named as the system resolved it: a drive-relative or root-relative
// line 1 is not glued to the working folder.
std::string absoluteBitmapPath(const std::string& path) {
    return os::fullPathName(path);
}

} // namespace glimmer
