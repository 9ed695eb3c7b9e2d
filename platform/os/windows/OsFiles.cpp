#include "platform/os/OsFiles.h"

#include "platform/os/windows/WindowsPath.h"

#include <windows.h>

namespace glimmer {

std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    // The root of a drive keeps its separator: "C:\" is a folder, "C:" the drive's current one.
    const bool root = separator == 0 || (separator == 2 && path[1] == ':');
    return path.substr(0, root ? separator + 1 : separator);
}

namespace os {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool hasWildcard(const std::string& path) {
    // The "?" of a "\\?\" or "\\.\" prefix is no wildcard.
    const bool prefixed = path.size() >= 4 && path.compare(0, 2, "\\\\") == 0 &&
                          (path[2] == '?' || path[2] == '.') && path[3] == '\\';
    return path.find_first_of("*?", prefixed ? 4 : 0) != std::string::npos;
}

bool nameExists(const std::string& path) {
    // No Windows name holds * or ?: the call takes them as a pattern, and no file is found.
    if (hasWildcard(path))
        return false;
    return GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace os
} // namespace glimmer
