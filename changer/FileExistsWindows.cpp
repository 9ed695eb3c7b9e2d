#include "changer/FileExists.h"

#include <windows.h>

namespace glimmer {

// The path goes to the search as the bytes it has (the 8-bit code page). The search matches
// folders and wildcards too; that is what callers rely on.
bool FileExists(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

} // namespace glimmer
