/*
 * Turns stored bitmap rows into 0xAARRGGBB words. The constructor prepares a scale for each
 * channel mask and notes whether pixels are already in plain blue, green, red order; read then
 * picks palette lookup, channel scaling or bgrToWords by depth. Row bytes are read unchecked, so
 * the caller must pass a complete row.
 */
#include "platform/bitmap/BitmapRows.h"

#include "platform/bitmap/LittleEndian.h"

#include <bit>

namespace glimmer {

ChannelScale::ChannelScale(std::uint32_t mask, std::uint32_t absent)
    : mask_(mask), absent_(absent) {
    // With mask and shift both 0, the level is 0 for any pixel, so one entry answers for a missing
    // channel.
    if (mask_ == 0) {
        table_.assign(1, std::uint8_t(absent));
        return;
    }
    shift_ = std::countr_zero(mask_);
    max_ = mask_ >> shift_;
    // Up to 12 bits a table is cheaper than a division per pixel.
    if (max_ < 4096) {
        table_.resize(max_ + 1);
        // Adding half of max_ rounds to the nearest: 5-bit level 16 gives (4080 + 15) / 31 = 132.
        for (std::uint32_t level = 0; level <= max_; ++level)
            table_[level] = std::uint8_t((level * 255 + max_ / 2) / max_);
    }
}

void bgrToWords(const unsigned char* __restrict in, int bytesPerPixel, int count,
                std::uint32_t alpha, std::uint32_t* __restrict out) {
    if (bytesPerPixel == 3) {
        for (int i = 0; i < count; ++i, in += 3)
            out[i] = alpha | std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 |
                     std::uint32_t(in[2]) << 16;
    } else {
        for (int i = 0; i < count; ++i, in += 4)
            out[i] = alpha | (le32(in) & 0xffffffu);
    }
}

// The layout is held by reference and must outlive the reader.
BitmapRows::BitmapRows(const BitmapLayout& layout)
    : layout_(layout), red_(layout.masks[0]), green_(layout.masks[1]), blue_(layout.masks[2]),
      alpha_(layout.masks[3], 255) {
    standard_ = layout.bitCount == 24 ||
                (layout.bitCount == 32 && layout.masks[0] == 0xff0000 &&
                 layout.masks[1] == 0xff00 && layout.masks[2] == 0xff && layout.masks[3] == 0);
}

void BitmapRows::read(const unsigned char* row, int from, int count, std::uint32_t* out) const {
    const int to = from + count;
    switch (layout_.bitCount) {
    case 1:
        // The leftmost pixel is the top bit: x = 10 is bit 5 of byte 1.
        for (int x = from; x < to; ++x)
            *out++ = colour((row[x >> 3] >> (7 - (x & 7))) & 1u);
        return;
    case 4:
        for (int x = from; x < to; ++x)
            *out++ = colour((row[x >> 1] >> (x & 1 ? 0 : 4)) & 0x0fu);
        return;
    case 8:
        for (int x = from; x < to; ++x)
            *out++ = colour(row[x]);
        return;
    case 16:
        for (int x = from; x < to; ++x)
            *out++ = fields(le16(row + 2 * x));
        return;
    default:
        break;
    }
    // 24-bit pixels must leave here, as the loop below reads four bytes a pixel.
    if (standard_) {
        const int bytes = layout_.bitCount / 8;
        bgrToWords(row + std::size_t(from) * std::size_t(bytes), bytes, count, 0xff000000u, out);
        return;
    }
    for (int x = from; x < to; ++x)
        *out++ = fields(le32(row + 4 * std::size_t(x)));
}

} // namespace glimmer
