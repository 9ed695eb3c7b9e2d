#pragma once

#include "platform/bitmap/BitmapLayout.h"
#include "platform/bitmap/Picture.h"

#include <span>

namespace glimmer {

// Plays the run-length stream of an RLE8 or RLE4 bitmap (`bits`, from the first code on) onto
// a picture of the layout's size, bottom row first. Pixels the stream skips or never reaches
// keep what the picture holds. A run or literal that passes the row's end is cut there and
// the rows after it still count, as they do in the stream; a delta or row past the picture
// ends it.
void playRunLengths(const BitmapLayout& layout, std::span<const unsigned char> bits,
                    Picture& picture);

} // namespace glimmer
