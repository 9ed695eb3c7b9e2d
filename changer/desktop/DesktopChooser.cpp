#include "changer/desktop/DesktopChooser.h"

#include "changer/desktop/KeyFileDesktop.h"

namespace glimmer {

// First cut: the key file only. The real desktops come with their backends.
std::unique_ptr<Desktop> chooseDesktop() {
    return std::make_unique<KeyFileDesktop>();
}

} // namespace glimmer
