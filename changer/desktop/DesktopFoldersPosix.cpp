/*
 * Derives per-user folders from the environment, with fallbacks for two of them; only the runtime
 * subfolder is created here.
 */
#include "changer/desktop/DesktopFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <pwd.h>

namespace glimmer {

std::string desktopStateFolder() {
    // A relative value counts as unset, as it would depend on the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::string(state) + "/glimmerfold";
    std::string home;
    // An empty HOME also counts as unset; the user database is asked next.
    if (const char* value = std::getenv("HOME"); value && *value)
        home = value;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    return home + "/.local/state/glimmerfold";
}

std::string desktopRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative folder would put our files wherever the run happens to be.
    if (!runtime || runtime[0] != '/')
        return {};
    const std::string folder = std::string(runtime) + "/glimmerfold";
    // An existing entry is accepted, so later runs reuse the folder. Only the last level is made:
    // without its parent the result is empty.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return folder;
}

std::string userRuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        return runtime;
    // User id 1000 gives /run/user/1000, whether or not that folder exists.
    return "/run/user/" + std::to_string(::getuid());
}

} // namespace glimmer
