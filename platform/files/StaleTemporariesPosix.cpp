/*
 * Sweeps old temporaries out of a folder in one pass over its entries. The cheap name test comes
 * first, so only matching names cost a stat; type, links, owner and age are then checked before
 * the unlink.
 */
#include "platform/files/StaleTemporaries.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

// mkstemp's six characters.
bool isTemporaryName(std::string_view name) {
    const std::string_view prefix = kTemporaryPrefix;
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    for (const char c : name.substr(prefix.size())) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum)
            return false;
    }
    return true;
}

} // namespace

void removeStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // The descriptor belongs to dir and ends with closedir, so it is not closed separately.
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat info {};
        // A symbolic link is judged as itself, not by its target, and so fails the regular file
        // test below.
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid())
            continue;
        // With the default of 900 seconds, a file written 600 seconds ago stays. A time in the
        // future gives a negative age and stays too.
        if (now - info.st_mtime < minimumAge.count())
            continue;
        (void)::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace glimmer
