#pragma once

#include <cstddef>
#include <cstdint>

// Where a decoder in a module of its own puts a picture that its caller holds: plain data and
// failure numbers, so that no C++ type or exception crosses the module's edge.
extern "C" {

struct GlimmerPictureSink {
    void* context;
    // Asked once with the size the header gives, before any pixel is made: 0 with `*pixels`
    // the zeroed words to fill (`width` a row, top row first, 0xAARRGGBB), or null there when
    // the caller wants the size only; otherwise the number of the failure, and nothing is
    // made.
    int (*start)(void* context, int width, int height, int hasAlpha, std::uint64_t workingBytes,
                 std::uint32_t** pixels);
};

// A decoder of such a module: 0 when the picture (or its size) is in the sink, else the
// number of the failure.
using GlimmerPictureDecoder = int (*)(const unsigned char* data, std::size_t size,
                                      const GlimmerPictureSink* sink);
}
