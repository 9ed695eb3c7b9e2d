#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glimmer {

enum class BitmapCoding { Plain, Rle8, Rle4 };

// What the colour table of a packed bitmap holds: colours, or (in metafile records that say
// so) indices into a palette we do not keep.
enum class PaletteEntries { Colours, Indices };

// Where the pixels of a device-independent bitmap are and how they are stored, read from
// its header (any of the core, OS/2, info and V2 to V5 forms), bit fields and colour table.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    BitmapCoding coding = BitmapCoding::Plain;
    // Red, green, blue and alpha masks of 16- and 32-bit pixels; alpha 0 for none.
    std::array<std::uint32_t, 4> masks{};
    // The colour table as 0xffRRGGBB, at most 2^bitCount entries; indices past it are black.
    std::vector<std::uint32_t> palette;
    // Offset of the pixel data from the header's start, and the bytes of one padded row.
    std::size_t bitsAt = 0;
    std::size_t stride = 0;

    bool hasAlpha() const { return masks[3] != 0; }
};

// Reads the layout at the start of `dib`. `bitsAt` is where a file header says the pixels
// are, counted from the header's start, or 0 when they follow the colour table (packed, as in
// metafiles); a file's offset also tells how long a short colour table is. False for a header
// we do not read (unknown size, depth or compression, a size of 0, no room for the table, an
// offset that leaves an indexed picture no room for any entry).
bool readBitmapLayout(std::span<const unsigned char> dib, std::size_t bitsAt,
                      PaletteEntries entries, BitmapLayout& layout);

} // namespace glimmer
