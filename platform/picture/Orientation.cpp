/*
 * Finds the orientation number in a file and applies it to pixels. orientationOf walks the
 * segments or chunks of a JPEG, PNG or WebP to the EXIF block, which is itself a small TIFF, so
 * these blocks and TIFF files both end in tiffOrientation. Lengths and offsets that do not fit in
 * the bytes end the search with 1. orientPicture works apart from this, in place for 2 to 4 and
 * through a second picture for 5 to 8.
 */
#include "platform/picture/Orientation.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace glimmer {
namespace {

constexpr unsigned orientationTag = 0x0112;

// Numbers in either byte order, 0 past the end.
class Fields {
public:
    Fields(PictureBytes bytes, bool big) : bytes_(bytes), big_(big) {}
    // Subtracts instead of adding, since at + count could wrap round for a 64-bit offset from the
    // file. With 100 bytes, 4 at 96 fit and 5 do not.
    bool holds(std::uint64_t at, std::uint64_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    // Takes the most significant byte first in either order: 01 12 read as big and 12 01 read as
    // little both give 0x0112.
    std::uint64_t number(std::uint64_t at, int size) const {
        if (!holds(at, std::uint64_t(size)))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            const unsigned byte = bytes_[std::size_t(at) + std::size_t(big_ ? i : size - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    PictureBytes bytes_;
    bool big_;
};

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// An EXIF block as JPEG and WebP writers store it may start with "Exif\0\0".
Orientation exifOrientation(PictureBytes block) {
    if (block.size() >= 6 && std::memcmp(block.data(), "Exif\0\0", 6) == 0)
        block = block.subspan(6);
    return tiffOrientation(block);
}

Orientation jpegOrientation(PictureBytes b) {
    // Starts behind the two bytes of the start marker.
    std::size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xff) {
        const unsigned marker = b[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) // the image data, or its end: no more headers
            break;
        // These markers stand alone, with no length behind them.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so 2 is an empty segment and the
        // next marker lies 2 + length further on.
        const std::size_t length = std::size_t(b[at + 2]) << 8 | b[at + 3];
        if (length < 2 || length > b.size() - at - 2)
            break;
        const PictureBytes segment = b.subspan(at + 4, length - 2);
        // APP1 also carries XMP, so the prefix decides; without it the walk goes on.
        if (marker == 0xe1 && segment.size() >= 6 &&
            std::memcmp(segment.data(), "Exif\0\0", 6) == 0)
            return exifOrientation(segment);
        at += 2 + length;
    }
    return 1;
}

Orientation pngOrientation(PictureBytes b) {
    // Chunks follow the 8-byte signature; each has 12 bytes beside its data: length, type and
    // checksum.
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::uint32_t length = big32(b.data() + at);
        if (length > b.size() - at - 12)
            break;
        const unsigned char* type = b.data() + at + 4;
        if (std::memcmp(type, "eXIf", 4) == 0)
            return exifOrientation(b.subspan(at + 8, length));
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        at += 12 + std::size_t(length);
    }
    return 1;
}

Orientation webpOrientation(PictureBytes b) {
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::size_t length = std::size_t(b[at + 4]) | std::size_t(b[at + 5]) << 8 |
                                   std::size_t(b[at + 6]) << 16 | std::size_t(b[at + 7]) << 24;
        if (length > b.size() - at - 8)
            break;
        if (std::memcmp(b.data() + at, "EXIF", 4) == 0)
            return exifOrientation(b.subspan(at + 8, length));
        // Chunks are padded to an even length: 5 bytes of data take 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return 1;
}

} // namespace

Orientation tiffOrientation(PictureBytes block) {
    if (block.size() < 8)
        return 1;
    const bool big = block[0] == 'M' && block[1] == 'M';
    if (!big && !(block[0] == 'I' && block[1] == 'I'))
        return 1;
    const Fields fields(block, big);
    const auto version = fields.number(2, 2);
    // Classic TIFF and EXIF: 4-byte offsets, 12-byte entries; BigTIFF: 8 and 20.
    const bool wide = version == 43;
    if (version != 42 && !(wide && fields.number(4, 2) == 8))
        return 1;
    const int offsetSize = wide ? 8 : 4;
    const std::uint64_t directory = fields.number(wide ? 8 : 4, offsetSize);
    const int countSize = wide ? 8 : 2;
    const std::uint64_t entrySize = wide ? 20 : 12;
    const std::uint64_t count = fields.number(directory, countSize);
    if (!fields.holds(directory, std::uint64_t(countSize)))
        return 1;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = directory + std::uint64_t(countSize) + i * entrySize;
        // Ends the loop at the first entry past the end, so a false count cannot keep it running.
        if (!fields.holds(entry, entrySize))
            return 1;
        if (fields.number(entry, 2) != orientationTag)
            continue;
        const auto type = fields.number(entry + 2, 2);
        // The value sits in the entry itself, behind tag, type and count: at byte 8 in classic
        // TIFF, 12 in BigTIFF.
        const std::uint64_t value = entry + 4 + std::uint64_t(offsetSize);
        // SHORT as the standard has it; LONG from writers that get the type wrong.
        const std::uint64_t orientation = type == 3   ? fields.number(value, 2)
                                          : type == 4 ? fields.number(value, 4)
                                                      : 0;
        return orientation >= 1 && orientation <= 8 ? Orientation(orientation) : 1;
    }
    return 1;
}

Orientation orientationOf(PictureBytes file, PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return jpegOrientation(file);
    case PictureFormat::Png:
        return pngOrientation(file);
    case PictureFormat::Webp:
        return webpOrientation(file);
    case PictureFormat::Tiff:
        return tiffOrientation(file);
    default:
        return 1;
    }
}

void orientPicture(Picture& picture, Orientation orientation) {
    if (picture.pixels.empty() || orientation < 2 || orientation > 8)
        return;
    const int width = picture.width, height = picture.height;
    if (!swapsSides(orientation)) {
        // A half turn is both mirrorings, so 3 takes this step and the next.
        if (orientation == 2 || orientation == 3)
            for (int y = 0; y < height; ++y)
                std::reverse(picture.row(y), picture.row(y) + width);
        if (orientation == 3 || orientation == 4)
            for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(picture.row(top), picture.row(top) + width, picture.row(bottom));
        return;
    }
    // Shown at (x, y) of a height × width picture: stored column y or its mirror, row x or
    // its mirror.
    const bool mirrorColumns = orientation == 7 || orientation == 8;
    // For 6, a stored 3 × 2 picture is shown 2 × 3, and its top left pixel comes from row 1,
    // column 0: the bottom left corner goes up, a quarter turn clockwise.
    const bool mirrorRows = orientation == 6 || orientation == 7;
    Picture shown;
    // A second buffer of the same size, which PictureCanvas::admit counts in advance; take turns a
    // failed allocation into a Failure.
    shown.pixels.resize(picture.pixels.size());
    shown.width = height;
    shown.height = width;
    shown.hasAlpha = picture.hasAlpha;
    // In blocks, so that the stored rows read across stay in the cache.
    constexpr int block = 64;
    for (int top = 0; top < shown.height; top += block) {
        for (int left = 0; left < shown.width; left += block) {
            for (int y = top; y < std::min(top + block, shown.height); ++y) {
                const int column = mirrorColumns ? width - 1 - y : y;
                std::uint32_t* out = shown.row(y);
                for (int x = left; x < std::min(left + block, shown.width); ++x) {
                    const int row = mirrorRows ? height - 1 - x : x;
                    out[x] = picture.row(row)[column];
                }
            }
        }
    }
    picture = std::move(shown);
}

} // namespace glimmer
