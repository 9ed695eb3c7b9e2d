#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The first page of a TIFF through libtiff's RGBA reader, every layout it takes (strips,
// tiles, palettes, CMYK, YCbCr, 16 bits), oriented top-left. Failure 481 for a damaged file.
void decodeTiff(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
