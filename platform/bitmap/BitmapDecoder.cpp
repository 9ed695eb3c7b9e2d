#include "platform/bitmap/BitmapDecoder.h"

#include "platform/bitmap/BitmapRle.h"
#include "platform/bitmap/BitmapRows.h"
#include "platform/bitmap/IconFile.h"
#include "platform/bitmap/LittleEndian.h"
#include "platform/bitmap/PixelMemory.h"
#include "platform/failure/Failure.h"

#include <algorithm>
#include <limits>

namespace glimmer {
namespace {

constexpr std::size_t fileHeader = 14;
// An icon's image has no size check of the caller's before it is decoded: one of a side
// past this is no icon any writer makes.
constexpr int largestIconSide = 16384;

// With overcommit an allocation above the physical memory may succeed and only fail when
// touched, so such a picture is refused before trying.
bool fitsInMemory(const BitmapLayout& layout, std::uint64_t maxPixels) {
    const std::uint64_t pixels = std::uint64_t(layout.width) * std::uint64_t(layout.height);
    return pixels <= maxPixels && pixels * 4 <= physicalMemory();
}

// What a pixel the bytes leave out shows.
std::uint32_t leftOut(const BitmapLayout& layout) {
    if (layout.bitCount <= 8)
        return layout.palette.empty() ? 0xff000000u : layout.palette[0];
    return layout.hasAlpha() ? 0u : 0xff000000u;
}

Picture blank(const BitmapLayout& layout) {
    Picture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    picture.hasAlpha = layout.hasAlpha();
    picture.pixels.assign(std::size_t(layout.width) * std::size_t(layout.height), leftOut(layout));
    return picture;
}

// The pixels of `dib` (its layout read) onto a picture of the layout's size. Plain rows past
// the layout's height are not read: an icon's mask follows them.
Picture decodeLayout(const BitmapLayout& layout, std::span<const unsigned char> dib) {
    Picture picture = blank(layout);
    const std::span<const unsigned char> bits = dib.subspan(std::min(layout.bitsAt, dib.size()));
    if (layout.coding != BitmapCoding::Plain) {
        playRunLengths(layout, bits, picture);
        return picture;
    }
    // A file cut short has its first stored rows only.
    const std::size_t rows =
        std::min<std::size_t>(std::size_t(layout.height), bits.size() / layout.stride);
    const BitmapRows reader(layout);
    for (std::size_t stored = 0; stored < rows; ++stored) {
        const int y = layout.topDown ? int(stored) : layout.height - 1 - int(stored);
        reader.read(bits.data() + stored * layout.stride, 0, layout.width, picture.row(y));
    }
    return picture;
}

Picture decodeBitmapFile(std::span<const unsigned char> file, std::uint64_t maxPixels) {
    const LittleEndianBytes bytes(file);
    const std::size_t offset = bytes.u32(10);
    const std::span<const unsigned char> dib = bytes.from(fileHeader);
    BitmapLayout layout;
    const std::size_t bitsAt = offset > fileHeader ? offset - fileHeader : 0;
    if (!readBitmapLayout(dib, bitsAt, PaletteEntries::Colours, layout))
        throw Failure::of(Failure::InvalidPicture);
    if (!fitsInMemory(layout, maxPixels))
        throw Failure::of(Failure::OutOfMemory);
    return decodeLayout(layout, dib);
}

// An icon's bitmap: the colour rows, then a one-bit mask whose set bits are transparent.
// A true-colour image carries its own alpha; only where all of it is zero (writers that
// predate alpha) does the mask decide.
Picture decodeIconBitmap(std::span<const unsigned char> image, std::uint64_t maxPixels) {
    BitmapLayout layout;
    if (!readBitmapLayout(image, 0, PaletteEntries::Colours, layout) || layout.height < 2)
        throw Failure::of(Failure::InvalidPicture);
    layout.height /= 2;
    if (layout.bitCount == 32 && layout.masks[3] == 0)
        layout.masks[3] = 0xff000000u;
    if (layout.width > largestIconSide || layout.height > largestIconSide ||
        !fitsInMemory(layout, maxPixels))
        throw Failure::of(Failure::OutOfMemory);
    Picture picture = decodeLayout(layout, image);
    picture.hasAlpha = true;
    const bool ownAlpha =
        layout.hasAlpha() && std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                         [](std::uint32_t p) { return p >> 24 != 0; });
    if (ownAlpha)
        return picture;
    const std::size_t maskStride = (std::size_t(layout.width) + 31) / 32 * 4;
    const std::size_t maskAt = layout.bitsAt + layout.stride * std::size_t(layout.height);
    const LittleEndianBytes bytes(image);
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        std::uint32_t* row = picture.row(y);
        const std::size_t at = maskAt + std::size_t(stored) * maskStride;
        // A mask cut short leaves the pixels opaque.
        const bool present = bytes.holds(at, maskStride);
        for (int x = 0; x < layout.width; ++x) {
            const bool clear = present && (image[at + std::size_t(x >> 3)] >> (7 - (x & 7))) & 1;
            row[x] = clear ? 0u : row[x] | 0xff000000u;
        }
    }
    return picture;
}

Picture decodeIconFile(std::span<const unsigned char> file, const EmbeddedPngDecoder& png,
                       std::uint64_t maxPixels) {
    const std::span<const unsigned char> image = chosenIconImage(file);
    if (image.empty())
        throw Failure::of(Failure::InvalidPicture);
    if (!isPngImage(image))
        return decodeIconBitmap(image, maxPixels);
    Picture picture = png(image);
    picture.hasAlpha = true;
    return picture;
}

bool startsWith(std::span<const unsigned char> bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length &&
           std::equal(magic, magic + length, bytes.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

} // namespace

Picture decodeBitmap(std::span<const unsigned char> file, const EmbeddedPngDecoder& png,
                     std::uint64_t maxPixels) {
    if (startsWith(file, "BM", 2))
        return decodeBitmapFile(file, maxPixels);
    if (startsWith(file, "\0\0\1\0", 4) || startsWith(file, "\0\0\2\0", 4))
        return decodeIconFile(file, png, maxPixels);
    throw Failure::of(Failure::InvalidPicture);
}

Picture decodePackedBitmap(std::span<const unsigned char> dib, PaletteEntries entries) {
    BitmapLayout layout;
    if (!readBitmapLayout(dib, 0, entries, layout))
        return {};
    const long long pixels = static_cast<long long>(layout.width) * layout.height;
    const std::size_t bitBytes = dib.size() - std::min(layout.bitsAt, dib.size());
    // Left-out rows are legal, but the work stays in proportion to the bytes.
    if (pixels > maxPackedBitmapPixels || pixels > 65536 + 256 * static_cast<long long>(bitBytes))
        return {};
    // Metafile bitmaps paint opaque.
    layout.masks[3] = 0;
    return decodeLayout(layout, dib);
}

} // namespace glimmer
