#include "changer/FileExists.h"

#include "platform/os/windows/WindowsPath.h"

#include <windows.h>

namespace glimmer {

// The search matches folders and wildcards too; that is what callers rely on.
bool FileExists(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(os::widePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

} // namespace glimmer
