/*
 * Turns 32-bit pixels into packed rows of three bytes, blue first, either forwards or right to
 * left. Pictures without alpha are only repacked, by a vector loop where the processor has one;
 * pictures with alpha are blended pixel by pixel onto the background. A reversed row without alpha
 * is read backwards from its last pixel, while one with alpha is blended forwards and then turned
 * round in place.
 */
#include "changer/BgrRow.h"

#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace glimmer {
namespace {

// Straight alpha over the background b: b + (c - b) * a / 255, rounded; over white (b = 255)
// that is 255 - (255 - c) * a / 255.
inline std::uint8_t overBackground(unsigned c, unsigned a, unsigned b) {
    // The distance is taken as a positive number because the arithmetic is unsigned; the sign
    // returns in the last line.
    const unsigned d = c <= b ? b - c : c - b;
    const unsigned t = d * a + 128;
    // Divides by 255 with rounding, without a division. With c = 0, a = 128, b = 255: t = 32640 +
    // 128 = 32768, scaled = (32768 + 128) >> 8 = 128, and the result is 127.
    const unsigned scaled = (t + (t >> 8)) >> 8;
    return static_cast<std::uint8_t>(c <= b ? b - scaled : b + scaled);
}

// Four pixels at a time into three words: the hot path of every photo.
template <int Step> void rgb32Run(const std::uint32_t* in, int width, std::uint8_t* out) {
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const std::uint32_t p0 = in[0], p1 = in[Step], p2 = in[2 * Step], p3 = in[3 * Step];
        // Relies on little-endian storage: the lowest byte of each word comes first in memory. The
        // first word is all of p0's colour plus p1's blue, and the shifts push the unused top
        // bytes out.
        const std::uint32_t words[3] = {(p0 & 0xffffff) | (p1 << 24),
                                        ((p1 >> 8) & 0xffff) | (p2 << 16),
                                        ((p2 >> 16) & 0xff) | (p3 << 8)};
        std::memcpy(out, words, sizeof words);
        in += 4 * Step;
        out += 12;
    }
    // The last pixels, three at most, go byte by byte, so exactly 3 * width bytes are written.
    for (; i < width; ++i) {
        const std::uint32_t p = in[0];
        out[0] = static_cast<std::uint8_t>(p);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p >> 16);
        in += Step;
        out += 3;
    }
}

#if defined(__x86_64__)
// One shuffle turns four pixels into twelve bytes. The 16-byte store runs 4 bytes past them,
// so the loop stops while at least two pixels are left, and never writes past the run.
template <int Step>
__attribute__((target("ssse3"))) void rgb32RunSsse3(const std::uint32_t* in, int width,
                                                    std::uint8_t* out) {
    // An index of -1 gives a zero byte; those four zeros are overwritten by the next store or by
    // the tail. Going backwards, the load still reads upwards in memory, so it starts three pixels
    // lower and the order picks the highest pixel first.
    const __m128i order =
        Step > 0 ? _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1)
                 : _mm_setr_epi8(12, 13, 14, 8, 9, 10, 4, 5, 6, 0, 1, 2, -1, -1, -1, -1);
    int i = 0;
    // With width 10 this runs at i = 0 and 4 and leaves 2 pixels; with width 9 it runs once and
    // leaves 5.
    for (; i + 6 <= width; i += 4) {
        const auto* from = reinterpret_cast<const __m128i*>(Step > 0 ? in : in - 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_shuffle_epi8(_mm_loadu_si128(from), order));
        in += 4 * Step;
        out += 12;
    }
    rgb32Run<Step>(in, width - i, out);
}
#endif

template <int Step> void rgb32Best(const std::uint32_t* in, int width, std::uint8_t* out) {
#if defined(__x86_64__)
    // Asked at run time, since only the function above is built for SSSE3 and a processor without
    // it would stop on the instruction.
    if (__builtin_cpu_supports("ssse3"))
        return rgb32RunSsse3<Step>(in, width, out);
#endif
    rgb32Run<Step>(in, width, out);
}

void reversePixels(std::uint8_t* row, int count) {
    std::uint8_t* left = row;
    std::uint8_t* right = row + 3 * (count - 1);
    // An odd middle pixel stays where it is.
    while (left < right) {
        std::uint8_t keep[3];
        std::memcpy(keep, left, 3);
        std::memcpy(left, right, 3);
        std::memcpy(right, keep, 3);
        left += 3;
        right -= 3;
    }
}

void fromArgb32(const std::uint32_t* in, int width, std::uint8_t* out, std::uint32_t background) {
    const unsigned blue = background & 0xff, green = (background >> 8) & 0xff,
                   red = (background >> 16) & 0xff;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t p = in[i];
        const unsigned a = p >> 24;
        out[0] = overBackground(p & 0xff, a, blue);
        out[1] = overBackground((p >> 8) & 0xff, a, green);
        out[2] = overBackground((p >> 16) & 0xff, a, red);
        out += 3;
    }
}

} // namespace

void toBgrRowReversed(const Picture& picture, int y, int x, int width, std::uint8_t* out,
                      std::uint32_t background) {
    if (width <= 0)
        return;
    if (!picture.hasAlpha) {
        // Starts at the last column and steps down, so nothing needs swapping afterwards.
        rgb32Best<-1>(picture.row(y) + x + width - 1, width, out);
        return;
    }
    toBgrRow(picture, y, x, width, out, background);
    reversePixels(out, width);
}

void toBgrRow(const Picture& picture, int y, int x, int width, std::uint8_t* out,
              std::uint32_t background) {
    if (width <= 0)
        return;
    if (picture.hasAlpha)
        return fromArgb32(picture.row(y) + x, width, out, background);
    rgb32Best<1>(picture.row(y) + x, width, out);
}

void fillBgr(std::uint8_t* out, std::int64_t count, std::uint32_t colour) {
    // White has three equal bytes, so a plain memset will do.
    if (colour == kWhite) {
        std::memset(out, 0xff, static_cast<std::size_t>(count) * 3);
        return;
    }
    const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(colour),
                                   static_cast<std::uint8_t>(colour >> 8),
                                   static_cast<std::uint8_t>(colour >> 16)};
    for (std::int64_t i = 0; i < count; ++i)
        std::memcpy(out + 3 * i, pixel, 3);
}

} // namespace glimmer
