/*
 * Maps a desktop kind to a newly made backend: three kinds share one GSettings class with
 * different layouts, and two have their own.
 */
#include "changer/desktop/GioDesktops.h"

#include "changer/desktop/GSettingsDesktop.h"
#include "changer/desktop/KdeDesktop.h"
#include "changer/desktop/XfceDesktop.h"

namespace glimmer {

std::unique_ptr<Desktop> makeGioDesktop(DesktopKind kind) {
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::gnome());
    case DesktopKind::Mate:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::mate());
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsDesktop>(GSettingsDesktop::cinnamon());
    case DesktopKind::Xfce:
        return std::make_unique<XfceDesktop>();
    case DesktopKind::Kde:
        return std::make_unique<KdeDesktop>();
    // Null tells the caller that the kind has no backend here, so the result needs a check.
    default:
        return nullptr;
    }
}

} // namespace glimmer
