#pragma once

#include "platform/bitmap/Picture.h"

#include <cstdint>

namespace glimmer {

// Writes `width` pixels of row `y` of `picture`, from column `x`, as blue-green-red bytes (3 a
// pixel) into `out`; transparent parts are composited onto white, the surfaces' background.
// The caller keeps x, y and width inside the picture.
void toBgrRow(const Picture& picture, int y, int x, int width, std::uint8_t* out);

// The same pixels in reverse order: column x + width - 1 first.
void toBgrRowReversed(const Picture& picture, int y, int x, int width, std::uint8_t* out);

} // namespace glimmer
