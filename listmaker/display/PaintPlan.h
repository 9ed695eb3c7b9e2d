#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmer {

// One paint of a picture onto the display surface, in twips. An absent destination size
// takes the picture's full size; a negative one mirrors into the rectangle that runs
// leftwards (upwards) from x (y). The source always starts at the picture's top-left corner
// and spans its whole width and sourceHeight.
struct Paint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::int64_t sourceHeight = 0;
    bool operator==(const Paint&) const = default;
};

// What the loops of one display read, all in whole twips: the surface (W, H), the picture
// (w, h) and one horizontal and one vertical pixel.
struct PaintFrame {
    std::int64_t surfaceWidth = 0;
    std::int64_t surfaceHeight = 0;
    std::int64_t pictureWidth = 0;
    std::int64_t pictureHeight = 0;
    std::int64_t pixelWidth = 15;
    std::int64_t pixelHeight = 15;
};

// The tile whose top-left corner is (x, y): the picture's whole width and its height less one
// pixel, stretched to the picture's full size (no band of background between rows).
Paint tilePaint(const PaintFrame& frame, std::int64_t x, std::int64_t y);

// The four paints of the block whose top-left corner is (x, y).
std::vector<Paint> mirrorBlockPaints(const PaintFrame& frame, std::int64_t x, std::int64_t y);

} // namespace glimmer
