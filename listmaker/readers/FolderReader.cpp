/*
 * Reads a folder's entries through a directory stream and sorts the names into folders and files.
 * Both entry points open a stream, hand it over to one shared loop, which closes it on return or
 * throw, and order the names afterwards. They differ in how the stream is opened, by path or from
 * a descriptor, and in which kinds they collect.
 */
#include "listmaker/readers/FolderReader.h"

#include "listmaker/readers/NameOrder.h"
#include "platform/failure/Failure.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool isFolder(DIR* dir, const dirent* entry) {
    switch (entry->d_type) {
    case DT_DIR:
        return true;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return false;
    }
    // Links, and entries whose file system gives no type, need a stat; flag 0 follows the link.
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0)
        return false; // a dangling link counts as a file, as its name still shows
    return S_ISDIR(info.st_mode);
}

// Each entry goes to the names of its kind; a kind without names is not wanted.
void readInto(std::unique_ptr<DIR, DirCloser> dir, std::vector<std::string>* folders,
              std::vector<std::string>* files) {
    for (;;) {
        // readdir gives null both at the end and on an error, so errno tells them apart. It is
        // cleared each round because isFolder's stat may have set it.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                throw Failure::fromErrno(errno);
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        std::vector<std::string>* names = isFolder(dir.get(), entry) ? folders : files;
        if (names)
            names->emplace_back(entry->d_name);
    }
}

} // namespace

std::vector<std::string> FolderReader::read(const std::string& folder, EntryKind kind) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        throw Failure::fromErrno(errno == ENOENT ? ENOTDIR : errno);
    std::vector<std::string> names;
    if (kind == EntryKind::Folders)
        readInto(std::move(dir), &names, nullptr);
    else
        readInto(std::move(dir), nullptr, &names);
    NameOrder::sort(names);
    return names;
}

FolderReader::Both FolderReader::readBoth(int folder) {
    // The descriptor stays the caller's: the stream reads a copy of it.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        throw Failure::fromErrno(errno);
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(own));
    if (!dir) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(own);
        throw Failure::fromErrno(error);
    }
    Both both;
    readInto(std::move(dir), &both.folders, &both.files);
    NameOrder::sort(both.folders);
    NameOrder::sort(both.files);
    return both;
}

} // namespace glimmer
