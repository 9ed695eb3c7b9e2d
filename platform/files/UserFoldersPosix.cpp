#include "platform/files/UserFolders.h"

#include "platform/failure/Failure.h"
#include "platform/os/FileCalls.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the default.
std::string xdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    return homeFolder() + "/" + fallbackBelowHome;
}

} // namespace

const char folderSeparator = '/';

std::string userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") + "/glimmerfold";
}

std::string userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") + "/glimmerfold";
}

void makeFolders(const std::string& path) {
    // Mostly the folder is there, or only its last part is missing: one call then. Only where
    // a parent is missing too is the path made from its root.
    bool walk = false;
    if (!path.empty() && ::mkdir(path.c_str(), 0777) != 0) {
        if (errno != EEXIST && errno != ENOENT)
            throw Failure::fromErrno(errno);
        walk = errno == ENOENT;
    }
    for (std::size_t pos = 1; walk && pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string prefix = path.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            throw Failure::fromErrno(errno);
    }
    if (!os::isFolder(path))
        throw Failure::of(Failure::PathNotFound);
}

} // namespace glimmer
