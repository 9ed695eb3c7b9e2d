#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// What the changer's formats module offers: the decoders whose libraries take long to load.
// Each decodes onto the loader's canvas and throws a Failure as the loader's own do.
struct FormatsModuleCalls {
    int version;
    void (*decodeTiff)(PictureBytes bytes, PictureCanvas& canvas);
    void (*decodeHeif)(PictureBytes bytes, PictureCanvas& canvas);
};

inline constexpr int formatsModuleVersion = 1;
inline constexpr const char* formatsModuleFile = "libglimmerfold-formats.so";
inline constexpr const char* formatsModuleEntry = "glimmer_formats_module";

} // namespace glimmer
