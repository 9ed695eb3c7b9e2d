/*
 * Wraps a C++ desktop backend in plain functions that can be called through a table. makeDesktop
 * hands out a Handle as an untyped pointer, the other calls cast it back, and destroy ends it.
 * Exceptions from store and reload become numbers, with the text kept in the handle for
 * failureText.
 */
#pragma once

// The module side of a desktop module: its table of calls over one maker of backends.
#include "changer/DesktopModuleCalls.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"

#include <memory>
#include <string>

namespace glimmer {

template <DesktopMaker maker> struct DesktopModuleEntry {
    // A backend and the text of its last failure.
    struct Handle {
        std::unique_ptr<Desktop> desktop;
        std::string failureText;
    };
    static Handle& handleOf(void* handle) { return *static_cast<Handle*>(handle); }

    template <class Step> static int failureOf(void* handle, Step&& step) {
        try {
            step(*handleOf(handle).desktop);
            return 0;
        } catch (...) {
            const Failure failure = currentFailure();
            // Kept in the handle because the caller receives only the number; a later success
            // leaves this text in place.
            handleOf(handle).failureText = failure.description();
            return failure.number();
        }
    }

    static void* makeDesktop(int kind) {
        std::unique_ptr<Desktop> desktop = maker(static_cast<DesktopKind>(kind));
        if (!desktop)
            return nullptr;
        return new Handle{std::move(desktop), {}};
    }

    static int store(void* handle, const char* path, std::size_t length, bool tiled) {
        // Built from pointer and length, so a zero byte inside the path survives.
        return failureOf(handle, [&](Desktop& d) { d.store(std::string(path, length), tiled); });
    }

    static int reload(void* handle, const char* path, std::size_t length, bool tiled) {
        return failureOf(handle, [&](Desktop& d) { d.reload(std::string(path, length), tiled); });
    }

    static void destroy(void* handle) { delete static_cast<Handle*>(handle); }

    static const char* failureText(void* handle) { return handleOf(handle).failureText.c_str(); }

    // The order must follow the members of DesktopModuleCalls: store and reload have the same
    // signature, so swapping them would still compile.
    static constexpr DesktopModuleCalls calls{
        desktopModuleVersion, makeDesktop, store, reload, destroy, failureText};
};

} // namespace glimmer
