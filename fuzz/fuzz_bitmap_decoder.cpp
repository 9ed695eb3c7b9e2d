#include "platform/bitmap/BitmapDecoder.h"
#include "platform/failure/Failure.h"

#include <cstddef>
#include <cstdint>

// The bitmap decoder on its own, as files and as the packed bitmaps of metafile records.
// Claims are held to a small picture so that inputs run fast; the memory checks are the
// loader fuzzer's part.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const auto png = [](std::span<const unsigned char>) -> glimmer::Picture {
        throw glimmer::Failure::of(glimmer::Failure::InvalidPicture);
    };
    try {
        const glimmer::Picture picture = glimmer::decodeBitmap(bytes, png, 1 << 22);
        if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
            __builtin_trap();
    } catch (const glimmer::Failure&) {
    }
    for (const auto entries : {glimmer::PaletteEntries::Colours, glimmer::PaletteEntries::Indices})
        (void)glimmer::decodePackedBitmap(bytes, entries);
    return 0;
}
