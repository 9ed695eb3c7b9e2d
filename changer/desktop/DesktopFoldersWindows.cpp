#include "changer/desktop/DesktopFolders.h"

#include "platform/files/UserFolders.h"

namespace glimmer {

// The user's local application data: what a run remembers stays on this machine.
std::string desktopStateFolder() {
    return userDataFolder();
}

} // namespace glimmer
