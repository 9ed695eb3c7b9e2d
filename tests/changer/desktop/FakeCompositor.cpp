// Stands in for a Wayland compositor where the real ones cannot be started for a test of the
// hand-over: it listens on the socket named by its first argument (in XDG_RUNTIME_DIR),
// offers the layer-shell protocol only when the second is "layer-shell", prints "ready" and
// serves until it is ended. Nobody binds the offer: the background client here is a stand-in
// too.
#include <wayland-server-core.h>

#include <cstdio>
#include <cstring>

namespace {

// Enough of the protocol's description for the registry to name it.
const wl_interface layerShell{"zwlr_layer_shell_v1", 4, 0, nullptr, 0, nullptr};

void bindNothing(wl_client*, void*, uint32_t, uint32_t) {}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    wl_display* display = wl_display_create();
    if (!display || wl_display_add_socket(display, argv[1]) != 0)
        return 1;
    if (std::strcmp(argv[2], "layer-shell") == 0 &&
        !wl_global_create(display, &layerShell, 4, nullptr, bindNothing))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    wl_display_run(display);
    wl_display_destroy(display);
    return 0;
}
