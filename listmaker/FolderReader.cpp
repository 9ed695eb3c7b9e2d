/*
 * Lists one folder in a single pass, keeping the entries of the wanted kind and sorting them at
 * the end. An error part way throws, and the names gathered so far are dropped.
 */
#include "listmaker/FolderReader.h"

#include "listmaker/NameOrder.h"
#include "platform/Failure.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace glimmer {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool isFolder(DIR* dir, const dirent* entry) {
    switch (entry->d_type) {
    case DT_DIR:
        return true;
    // Only a link or an entry of unreported type costs a stat, which follows the link to its
    // target.
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return false;
    }
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0)
        return false; // a dangling link counts as a file, as its name still shows
    return S_ISDIR(info.st_mode);
}

} // namespace

std::vector<std::string> FolderReader::read(const std::string& folder, EntryKind kind) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        throw Failure::fromErrno(errno == ENOENT ? ENOTDIR : errno);
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on an error; clearing errno before each call
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                throw Failure::fromErrno(errno);
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        if (isFolder(dir.get(), entry) == (kind == EntryKind::Folders))
            names.emplace_back(entry->d_name);
    }
    NameOrder::sort(names);
    return names;
}

} // namespace glimmer
