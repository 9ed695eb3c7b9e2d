#pragma once

#include <optional>
#include <set>
#include <string>

namespace glimmer {

// The globals a Wayland compositor offers (interface names), from one registry round trip on
// the display WAYLAND_DISPLAY names; nullopt when no compositor answers there (no socket, a
// socket whose compositor is gone, or no libwayland-client to ask with).
std::optional<std::set<std::string>> waylandGlobals();

// The protocol a background client needs to put a surface under the windows.
inline constexpr const char* layerShellInterface = "zwlr_layer_shell_v1";

} // namespace glimmer
