#pragma once

#include <cstddef>

namespace glimmer {

// What the changer's GIO module offers: the desktop backends that need GIO. A desktop is a
// handle of the module's; no exception crosses between the two: failures come back as
// their numbers (0 for none). Paths are bytes with their length (they may hold a zero).
struct GioModuleCalls {
    int version;
    // The backend of a DesktopKind value; null for a kind that is not the module's.
    void* (*makeDesktop)(int kind);
    int (*store)(void* desktop, const char* path, std::size_t length, bool tiled);
    int (*reload)(void* desktop, const char* path, std::size_t length, bool tiled);
    void (*destroy)(void* desktop);
};

inline constexpr int gioModuleVersion = 1;
inline constexpr const char* gioModuleFile = "libglimmerfold-gio.so";
inline constexpr const char* gioModuleEntry = "glimmer_gio_module";

} // namespace glimmer
