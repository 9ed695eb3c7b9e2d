#pragma once

#include "platform/bitmap/PixelMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmer {

// A decoded picture as the loader gives it, free of any toolkit so that the changer's
// common path needs none. Pixels are 0xAARRGGBB words (not premultiplied), top row first,
// `width` words a row: on a little-endian machine the same bytes as QImage's ARGB32, so
// a widget can wrap them without a copy. An opaque picture has alpha 0xff everywhere and
// `hasAlpha` false. A default-constructed picture is the empty picture. A picture the
// caller asked only the size of (see PictureLoader.h) has its size and no pixels.
struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels;

    bool isNull() const { return width <= 0 || height <= 0; }
    std::uint32_t pixel(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    std::uint32_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const std::uint32_t* row(int y) const {
        return pixels.data() + std::size_t(y) * std::size_t(width);
    }
};

} // namespace glimmer
