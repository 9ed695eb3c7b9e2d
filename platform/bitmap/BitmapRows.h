#pragma once

#include "platform/bitmap/BitmapLayout.h"

#include <cstdint>
#include <vector>

namespace glimmer {

// One channel of a bit-field pixel scaled to the full 0..255, whatever the mask's width: a
// 5-bit 31 is 255, a 1-bit alpha 0 or 255, a 10-bit channel rounds to its nearest level.
class ChannelScale {
public:
    explicit ChannelScale(std::uint32_t mask = 0, std::uint32_t absent = 0);
    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t level = (pixel & mask_) >> shift_;
        if (!table_.empty())
            return table_[level];
        return max_ == 0 ? absent_ : std::uint32_t((std::uint64_t(level) * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint32_t max_ = 0;
    std::uint32_t absent_ = 0;
    std::vector<std::uint8_t> table_;
};

// Three bytes a pixel (blue, green, red) or four (and one more, unused), as 0xAARRGGBB words
// with `alpha` in the top byte: the plain true-colour rows, shared with the in-place reader.
void bgrToWords(const unsigned char* in, int bytesPerPixel, int count, std::uint32_t alpha,
                std::uint32_t* out);

// Turns the stored rows of an uncompressed bitmap into 0xAARRGGBB words.
class BitmapRows {
public:
    explicit BitmapRows(const BitmapLayout& layout);
    // Pixels `from` to `from + count` of one stored row (which holds the whole row).
    void read(const unsigned char* row, int from, int count, std::uint32_t* out) const;

private:
    std::uint32_t colour(std::uint32_t index) const {
        return index < layout_.palette.size() ? layout_.palette[index] : 0xff000000u;
    }
    std::uint32_t fields(std::uint32_t pixel) const {
        return alpha_(pixel) << 24 | red_(pixel) << 16 | green_(pixel) << 8 | blue_(pixel);
    }

    const BitmapLayout& layout_;
    bool standard_ = false; // 24 bits, or 32 in the standard order without alpha
    ChannelScale red_, green_, blue_, alpha_;
};

} // namespace glimmer
