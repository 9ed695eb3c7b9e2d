#include "platform/failure/FileErrors.h"

#include "platform/files/WindowsPath.h"

#include <windows.h>

#include <cerrno>

namespace glimmer {
namespace {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::string folderOf(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    // The root of a drive keeps its separator: "C:\" is a folder, "C:" the drive's current one.
    const bool root = separator == 0 || (separator == 2 && path[1] == ':');
    return path.substr(0, root ? separator + 1 : separator);
}

Failure openFailure(const std::string& path, int error) {
    if (error == ENOENT)
        return Failure::of(isFolder(folderOf(path)) ? Failure::FileNotFound
                                                    : Failure::PathNotFound);
    return Failure::fromErrno(error);
}

void checkFileName(const std::string& path) {
    // No Windows name holds * or ?: with one it is a pattern, and a pattern names no one file.
    // The "?" of a "\\?\" prefix is no wildcard.
    if (path.empty() || hasWildcard(path))
        throw Failure::of(Failure::BadFileName);
}

} // namespace glimmer
