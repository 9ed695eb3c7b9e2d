#pragma once

#include "platform/bitmap/Picture.h"

#include <cstddef>

namespace glimmer {

// What the changer's Qt module offers, found by the changer at run time: everything of the
// changer that needs Qt. No exception crosses between the two: failures come back as their
// numbers.
struct QtModuleCalls {
    int version;
    // 0 with the picture in *out, or the number of the failure.
    int (*playMetafile)(const unsigned char* data, std::size_t size, Picture* out);
    // A modal message box on the display; returns when it is confirmed. `icon` is a
    // MessageIcon value.
    void (*showMessage)(const char* text, int icon, const char* title);
};

inline constexpr int qtModuleVersion = 2;
inline constexpr const char* qtModuleFile = "libglimmerfold-qt.so";
inline constexpr const char* qtModuleEntry = "glimmer_qt_module";

} // namespace glimmer
