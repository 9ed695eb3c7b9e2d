/*
 * Wraps a maker of Desktop objects in plain functions and a constant table that a module can hand
 * to its loader. makeDesktop gives out an owning handle, store and reload act on it and turn
 * exceptions into numbers, and destroy ends it.
 */
#pragma once

// The module side of a desktop module: its table of calls over one maker of backends.
#include "changer/DesktopModuleCalls.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/failure/FailurePolicy.h"

#include <string>

namespace glimmer {

template <DesktopMaker maker> struct DesktopModuleEntry {
    static Desktop& desktopOf(void* handle) { return *static_cast<Desktop*>(handle); }

    // currentFailure() is called inside the handler, while the exception is still the current one.
    template <class Step> static int failureOf(Step&& step) {
        try {
            step();
            return 0;
        } catch (...) {
            return currentFailure().number();
        }
    }

    static void* makeDesktop(int kind) { return maker(static_cast<DesktopKind>(kind)).release(); }

    static int store(void* desktop, const char* path, std::size_t length, bool tiled) {
        // The string is built inside the step, so a failed allocation also becomes a number; the
        // explicit length keeps zero bytes in the path.
        return failureOf([&] { desktopOf(desktop).store(std::string(path, length), tiled); });
    }

    static int reload(void* desktop, const char* path, std::size_t length, bool tiled) {
        return failureOf([&] { desktopOf(desktop).reload(std::string(path, length), tiled); });
    }

    static void destroy(void* desktop) { delete static_cast<Desktop*>(desktop); }

    // The order must follow the struct's members, with the version first, where the loader reads
    // it.
    static constexpr DesktopModuleCalls calls{desktopModuleVersion, makeDesktop, store, reload,
                                              destroy};
};

} // namespace glimmer
