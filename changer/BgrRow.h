#pragma once

#include "platform/bitmap/Picture.h"

#include <cstdint>

namespace glimmer {

// A colour as 0xRRGGBB.
inline constexpr std::uint32_t kWhite = 0xffffff;

// Writes `width` pixels of row `y` of `picture`, from column `x`, as blue-green-red bytes (3 a
// pixel) into `out`; transparent parts are composited onto `background`, the surfaces' own
// colour. The caller keeps x, y and width inside the picture.
void toBgrRow(const Picture& picture, int y, int x, int width, std::uint8_t* out,
              std::uint32_t background = kWhite);

// The same pixels in reverse order: column x + width - 1 first.
void toBgrRowReversed(const Picture& picture, int y, int x, int width, std::uint8_t* out,
                      std::uint32_t background = kWhite);

// `count` pixels of one colour.
void fillBgr(std::uint8_t* out, std::int64_t count, std::uint32_t colour);

} // namespace glimmer
