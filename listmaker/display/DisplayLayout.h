#pragma once

#include <cstdint>

namespace glimmer {

// Places on the display window, in twips.
struct TwipsPoint {
    double left = 0;
    double top = 0;
    bool operator==(const TwipsPoint&) const = default;
};

// Where a Normal picture sits: centred, without rounding; a picture larger than the window
// gets negative offsets and shows its middle part.
TwipsPoint normalPlace(std::int64_t innerWidth, std::int64_t innerHeight, std::int64_t pictureWidth,
                       std::int64_t pictureHeight);

struct ButtonPlaces {
    TwipsPoint close;
    TwipsPoint next;
    TwipsPoint prev;
    bool operator==(const ButtonPlaces&) const = default;
};

struct ButtonSizes {
    std::int64_t closeWidth = 765;
    std::int64_t closeHeight = 315;
    std::int64_t nextWidth = 615;
    std::int64_t prevWidth = 615;
};

// Close 100 twips in from the bottom-right corner, Next and Prev to its left, 100 apart.
ButtonPlaces buttonPlaces(std::int64_t innerWidth, std::int64_t innerHeight,
                          const ButtonSizes& sizes = {});

} // namespace glimmer
