/*
 * Answers questions about paths by text search or a single stat call, taking any failed call as
 * no.
 */
#include "platform/os/OsFiles.h"

#include <sys/stat.h>

namespace glimmer {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace os {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool nameExists(const std::string& path) {
    struct stat info {};
    // A dangling link exists here, while isFolder follows it and says no.
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace os
} // namespace glimmer
