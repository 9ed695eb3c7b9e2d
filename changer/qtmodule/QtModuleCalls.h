#pragma once

#include "platform/picture/PictureSink.h"

namespace glimmer {

// What the changer's Qt module offers, found by the changer at run time: everything of the
// changer that needs Qt. No exception crosses between the two: failures come back as their
// numbers.
struct QtModuleCalls {
    int version;
    // A Windows metafile onto its caller's picture.
    GlimmerPictureDecoder playMetafile;
    // A modal message box on the display; returns when it is confirmed. `icon` is a
    // MessageIcon value.
    void (*showMessage)(const char* text, int icon, const char* title);
};

inline constexpr int qtModuleVersion = 3;

} // namespace glimmer
