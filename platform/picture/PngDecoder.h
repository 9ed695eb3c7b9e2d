#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// A PNG through libpng, every colour type and depth, transparency kept. Failure 481 for a
// damaged or cut file, 7 when the library runs out of memory.
void decodePng(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
