#pragma once

#include <cstddef>

namespace glimmer {

// What a desktop module of the changer offers: desktop backends whose libraries take longer
// to load than a whole small run (GIO for GSettings, Xfce and KDE; Xlib for the bare X
// root). A desktop is a handle of the module's; no exception crosses between the two:
// failures come back as their numbers (0 for none), and their texts through failureText
// (a backend's own text says what to do). Paths are bytes with their length (they may hold
// a zero).
struct DesktopModuleCalls {
    int version;
    // The backend of a DesktopKind value; null for a kind that is not the module's.
    void* (*makeDesktop)(int kind);
    int (*store)(void* desktop, const char* path, std::size_t length, bool tiled);
    int (*reload)(void* desktop, const char* path, std::size_t length, bool tiled);
    void (*destroy)(void* desktop);
    // The text of the failure the desktop's last store or reload gave back; valid until its
    // next call.
    const char* (*failureText)(void* desktop);
};

inline constexpr int desktopModuleVersion = 2;

} // namespace glimmer
