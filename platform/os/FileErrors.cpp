#include "platform/os/FileErrors.h"

#include "platform/os/FileCalls.h"

#include <cerrno>

namespace glimmer::os {

Failure openFailure(const std::string& path, int error) {
    if (error == ENOENT)
        return Failure::of(isFolder(folderOf(path)) ? Failure::FileNotFound
                                                    : Failure::PathNotFound);
    return Failure::fromErrno(error);
}

void checkFileName(const std::string& path) {
    if (path.empty())
        throw Failure::of(Failure::BadFileName);
    // * and ? make a pattern unless a file of exactly that name is there (on Linux they are
    // ordinary characters; no Windows name holds them), and a pattern names no one file.
    if (hasWildcard(path) && !nameExists(path))
        throw Failure::of(Failure::BadFileName);
}

} // namespace glimmer::os
