/*
 * Takes zeroed pixels from calloc, asking for one byte when none are wanted.
 */
#include "platform/picture/PixelMemory.h"

#include <cstdlib>

namespace glimmer {

void* allocateZeroedPixels(std::size_t bytes) {
    return std::calloc(bytes ? bytes : 1, 1);
}

void releaseZeroedPixels(void* data, std::size_t) {
    std::free(data);
}

} // namespace glimmer
