#pragma once

#include "platform/bitmap/BitmapLayout.h"
#include "platform/bitmap/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace glimmer {

// Decodes a PNG that an icon holds as one of its images; throws a Failure when it cannot.
using EmbeddedPngDecoder = std::function<Picture(std::span<const unsigned char>)>;

// Our one reader of Windows bitmaps, for the loader and the metafile player alike.
//
// A bitmap file ("BM": uncompressed at 1, 4, 8, 16, 24 or 32 bits, bit fields of any width,
// RLE8, RLE4; core, OS/2 and info headers of every size) or an icon or cursor file (its
// 32 × 32 image, else the largest; the deepest among equals; each image read as its own data
// says, whatever the directory claims). Pixels the file leaves out (run-length skips, a cut
// file) are palette entry 0, or opaque black without a palette (transparent in a picture with
// alpha). Bitmaps are opaque unless their bit fields give alpha; icons always carry alpha.
//
// Failures: 481 for bytes that are no bitmap or icon we read; 7 for a picture larger than
// `maxPixels` or than the machine's memory, or an icon image over 16384 pixels on a side.
Picture decodeBitmap(std::span<const unsigned char> file, const EmbeddedPngDecoder& png,
                     std::uint64_t maxPixels = UINT64_MAX);

// The most pixels a bitmap inside a metafile may have.
inline constexpr long long maxPackedBitmapPixels = 16LL * 1024 * 1024;

// A packed device-independent bitmap (header, colour table, bits) as metafile records carry
// it, always opaque; the empty picture for one we do not read, one above
// maxPackedBitmapPixels, or one claiming far more pixels than its bytes can hold (beyond the
// first 65536 pixels, at most 256 a byte).
Picture decodePackedBitmap(std::span<const unsigned char> dib, PaletteEntries entries);

} // namespace glimmer
