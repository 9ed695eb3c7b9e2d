#include "platform/bitmap/BitmapRle.h"

#include <algorithm>

namespace glimmer {

void playRunLengths(const BitmapLayout& layout, std::span<const unsigned char> bits,
                    Picture& picture) {
    const bool four = layout.coding == BitmapCoding::Rle4;
    const int width = layout.width, height = layout.height;
    const auto colour = [&](unsigned index) {
        return index < layout.palette.size() ? layout.palette[index] : 0xff000000u;
    };
    const std::size_t size = bits.size();
    std::size_t pos = 0;
    int x = 0, row = 0;
    const auto put = [&](unsigned index) {
        if (x < width)
            picture.row(height - 1 - row)[x] = colour(index);
        ++x;
    };
    while (row < height && size - pos >= 2) {
        const int count = bits[pos];
        const unsigned value = bits[pos + 1];
        pos += 2;
        if (count > 0) {
            const unsigned high = four ? value >> 4 : value, low = four ? value & 0x0f : value;
            for (int i = 0; i < count && x < width; ++i)
                put(i % 2 ? low : high);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (size - pos < 2)
                return;
            // Past the row's end nothing is drawn: stopping there keeps a long run of deltas
            // from carrying the column past the int range.
            x = std::min(width, x + bits[pos]);
            row += bits[pos + 1];
            pos += 2;
        } else { // a literal of `value` pixels, padded to a whole word
            const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : value;
            if (size - pos < bytes)
                return;
            for (unsigned i = 0; i < value && x < width; ++i) {
                const unsigned byte = bits[pos + (four ? i / 2 : i)];
                put(four ? (i % 2 ? byte & 0x0f : byte >> 4) : byte);
            }
            pos += std::min((bytes + 1) & ~std::size_t(1), size - pos);
        }
    }
}

} // namespace glimmer
