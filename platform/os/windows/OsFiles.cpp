#include "platform/os/OsFiles.h"

#include "platform/os/windows/WindowsText.h"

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
    const DWORD attributes = GetFileAttributesW(wideFromCodePage(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool nameExists(const std::string& path) {
    // No Windows name holds * or ?: the call takes them as a pattern, and no file is found.
    if (path.find_first_of("*?") != std::string::npos)
        return false;
    return GetFileAttributesW(wideFromCodePage(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace os
} // namespace glimmer
