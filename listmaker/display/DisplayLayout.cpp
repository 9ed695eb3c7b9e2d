/*
 * Computes positions on the display window from sizes in twips, by plain arithmetic without state.
 */
#include "listmaker/display/DisplayLayout.h"

namespace glimmer {

TwipsPoint normalPlace(std::int64_t innerWidth, std::int64_t innerHeight, std::int64_t pictureWidth,
                       std::int64_t pictureHeight) {
    // Converted before halving to keep half twips: 101 - 100 gives 0.5.
    return {static_cast<double>(innerWidth - pictureWidth) / 2,
            static_cast<double>(innerHeight - pictureHeight) / 2};
}

ButtonPlaces buttonPlaces(std::int64_t innerWidth, std::int64_t innerHeight,
                          const ButtonSizes& sizes) {
    ButtonPlaces places;
    places.close.left = static_cast<double>(innerWidth - sizes.closeWidth - 100);
    places.close.top = static_cast<double>(innerHeight - sizes.closeHeight - 100);
    // Works from right to left: with default sizes and a width of 10050, close is at 9185, next at
    // 8470 and prev at 7755.
    places.next.left = places.close.left - 100 - static_cast<double>(sizes.nextWidth);
    places.next.top = places.close.top;
    places.prev.left = places.next.left - 100 - static_cast<double>(sizes.prevWidth);
    places.prev.top = places.close.top;
    return places;
}

} // namespace glimmer
