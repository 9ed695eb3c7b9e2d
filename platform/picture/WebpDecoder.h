#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// A WebP through libwebp (lossy, lossless, with alpha; the first frame of an animation).
// Failure 481 for a damaged file.
void decodeWebp(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
