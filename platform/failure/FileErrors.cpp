#include "platform/failure/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>

namespace glimmer {
namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Failure openFailure(const std::string& path, int error) {
    if (error == ENOENT)
        return Failure::of(isFolder(folderOf(path)) ? Failure::FileNotFound
                                                    : Failure::PathNotFound);
    return Failure::fromErrno(error);
}

void checkFileName(const std::string& path) {
    if (path.empty())
        throw Failure::of(Failure::BadFileName);
    // On Linux * and ? are ordinary characters: only a name that is not there as written
    // reads as a pattern, and a pattern names no one file.
    struct stat info {};
    if (path.find_first_of("*?") != std::string::npos && ::lstat(path.c_str(), &info) != 0)
        throw Failure::of(Failure::BadFileName);
}

} // namespace glimmer
