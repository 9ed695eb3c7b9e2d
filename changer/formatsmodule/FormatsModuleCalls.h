#pragma once

#include "platform/picture/PictureSink.h"

namespace glimmer {

// What the changer's formats module offers: the decoders whose libraries take long to load,
// each onto its caller's picture through the sink.
struct FormatsModuleCalls {
    int version;
    GlimmerPictureDecoder decodeTiff;
    GlimmerPictureDecoder decodeHeif;
};

inline constexpr int formatsModuleVersion = 2;

} // namespace glimmer
