#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The primary image of a HEIF file through libheif: HEIC (HEVC) and AVIF (AV1), with its
// rotation and alpha. Failure 481 for a damaged file or one no installed codec reads.
void decodeHeif(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
