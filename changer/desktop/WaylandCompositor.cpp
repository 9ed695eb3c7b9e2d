/*
 * Asks the compositor which interfaces it offers and returns their names as a set. The library's
 * functions are looked up at run time into WaylandCalls, and waylandGlobals works through those
 * pointers: it connects, requests the registry, attaches a listener that fills a local set, waits
 * one round trip and disconnects. WlrootsDesktop checks the answer before it starts swaybg.
 */
#include "changer/desktop/WaylandCompositor.h"

#include <wayland-client.h>

#include <dlfcn.h>

namespace glimmer {

namespace {

// libwayland-client is loaded only for the one backend that asks, as Xlib is for the display
// probe: a run for another desktop does not pay for it.
struct WaylandCalls {
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;

    // False when the library or one symbol is missing; the search stops there, so later pointers
    // stay null and must not be called. The library stays loaded, as the pointers refer into it.
    bool load() {
        void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        const auto find = [library](auto& call, const char* name) {
            call =
                reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
            return call != nullptr;
        };
        return find(connect, "wl_display_connect") && find(disconnect, "wl_display_disconnect") &&
               find(roundtrip, "wl_display_roundtrip") &&
               find(marshalFlags, "wl_proxy_marshal_flags") &&
               find(version, "wl_proxy_get_version") &&
               find(addListener, "wl_proxy_add_listener") && find(destroy, "wl_proxy_destroy") &&
               find(registryInterface, "wl_registry_interface");
    }
};

void addGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    // Two wl_output globals leave one entry, since the set keeps names only.
    static_cast<std::set<std::string>*>(data)->insert(interface);
}

// Must exist though it does nothing: libwayland aborts on an event whose listener entry is null.
void removeGlobal(void*, wl_registry*, uint32_t) {}

} // namespace

std::optional<std::set<std::string>> waylandGlobals() {
    WaylandCalls wayland;
    if (!wayland.load())
        return std::nullopt;
    wl_display* display = wayland.connect(nullptr);
    if (!display)
        return std::nullopt;
    // wl_display_get_registry and wl_registry_add_listener, spelt out: the header's inline
    // forms would name the library's symbols directly.
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry =
        wayland.marshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, wayland.registryInterface,
                             wayland.version(displayProxy), 0, nullptr);
    std::set<std::string> globals;
    // Static, because the library keeps the pointer and not a copy.
    static const wl_registry_listener listener{addGlobal, removeGlobal};
    bool answered = false;
    if (registry) {
        wayland.addListener(
            registry,
            reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)),
            &globals);
        // Negative when the connection fails; `answered` keeps that apart from a compositor that
        // merely lacks an interface.
        answered = wayland.roundtrip(display) >= 0;
        wayland.destroy(registry);
    }
    wayland.disconnect(display);
    if (!answered)
        return std::nullopt;
    return globals;
}

} // namespace glimmer
