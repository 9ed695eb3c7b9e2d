#include "platform/failure/FileErrors.h"

#include "platform/os/OsFiles.h"

#include <cerrno>

namespace glimmer {

Failure openFailure(const std::string& path, int error) {
    if (error == ENOENT)
        return Failure::of(os::isFolder(folderOf(path)) ? Failure::FileNotFound
                                                        : Failure::PathNotFound);
    return Failure::fromErrno(error);
}

void checkFileName(const std::string& path) {
    if (path.empty())
        throw Failure::of(Failure::BadFileName);
    // * and ? make a pattern unless a file of exactly that name is there (on Linux they are
    // ordinary characters; no Windows name holds them), and a pattern names no one file.
    if (path.find_first_of("*?") != std::string::npos && !os::nameExists(path))
        throw Failure::of(Failure::BadFileName);
}

} // namespace glimmer
