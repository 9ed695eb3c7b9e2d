#pragma once

#include "platform/bitmap/BitmapDecoder.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// A bitmap or icon file as both loaders read it: a bitmap's claimed size goes past the
// canvas's check before anything is decoded, so one that is only to be sized is never
// decoded; then our own decoder reads it.
Picture decodeBitmapFile(PictureBytes bytes, const PictureCanvas& canvas, PictureFormat format,
                         const EmbeddedPngDecoder& png);

} // namespace glimmer
