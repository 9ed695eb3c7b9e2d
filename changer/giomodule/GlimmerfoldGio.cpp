// The changer's GIO module: the GSettings, Xfce and KDE backends, whose libraries (GIO and
// the session bus) take longer to load than a whole small run. The changer loads it only
// when one of those desktops is chosen.
#include "changer/desktop/GioDesktops.h"
#include "changer/giomodule/GioModuleCalls.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/messages/LibraryMessages.h"

#include <string>

namespace glimmer {
namespace {

Desktop& desktopOf(void* handle) {
    return *static_cast<Desktop*>(handle);
}

template <class Step> int failureOf(Step&& step) {
    try {
        step();
        return 0;
    } catch (...) {
        return currentFailure().number();
    }
}

void* makeDesktop(int kind) {
    return makeGioDesktop(static_cast<DesktopKind>(kind)).release();
}

int store(void* desktop, const char* path, std::size_t length, bool tiled) {
    return failureOf([&] { desktopOf(desktop).store(std::string(path, length), tiled); });
}

int reload(void* desktop, const char* path, std::size_t length, bool tiled) {
    return failureOf([&] { desktopOf(desktop).reload(std::string(path, length), tiled); });
}

void destroy(void* desktop) {
    delete static_cast<Desktop*>(desktop);
}

const GioModuleCalls calls{gioModuleVersion, makeDesktop, store, reload, destroy};

} // namespace
} // namespace glimmer

extern "C" __attribute__((visibility("default"))) const glimmer::GioModuleCalls*
glimmer_gio_module() {
    // GLib's own warnings are routed like the changer's other libraries' before GLib says any.
    static const bool routed = [] {
        glimmer::routeGlibMessages();
        return true;
    }();
    (void)routed;
    return &glimmer::calls;
}
