/*
 * Recognises a picture's format by its leading bytes and reads the size that some headers state,
 * without decoding any pixels. The size lookup first asks for the format, then reads fixed offsets
 * or, for JPEG, walks the segments up to the frame header. Each size found passes through one
 * range check before it is returned. Nothing is kept between calls, and the big-endian reader
 * checks no bounds, so its callers compare lengths first.
 */
#include "platform/picture/PictureFormat.h"

#include "platform/bitmap/LittleEndian.h"
#include "platform/bitmap/MetafileHeader.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace glimmer {
namespace {

// Most significant byte first: 0x01 0x02 gives 0x0102, or 258. The caller must make sure that
// `count` bytes, at most 4, exist from `at`.
std::uint32_t big(PictureBytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

// The length is passed because several signatures contain zero bytes, where strlen would stop
// short.
bool hasAt(PictureBytes bytes, std::size_t at, const char* magic, std::size_t length) {
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, magic, length) == 0;
}

bool startsWith(PictureBytes bytes, const char* magic, std::size_t length) {
    return hasAt(bytes, 0, magic, length);
}

std::optional<ClaimedSize> sizeOf(std::int64_t width, std::int64_t height) {
    // Bitmap sides are signed, and a negative height marks rows stored top first. In 64 bits even
    // -2147483648 can be negated; the result is then one past `most` and is refused.
    width = std::abs(width);
    height = std::abs(height);
    const std::int64_t most = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > most || height > most)
        return std::nullopt;
    return ClaimedSize{int(width), int(height)};
}

std::optional<ClaimedSize> bitmapSize(PictureBytes bytes) {
    const LittleEndianBytes b(bytes);
    // 26 bytes reach the end of the last field read, the four-byte height at 22.
    if (bytes.size() < 26)
        return std::nullopt;
    if (b.u32(14) == 12) // the old core header: 16-bit sizes
        return sizeOf(b.u16(18), b.u16(20));
    return sizeOf(b.s32(18), b.s32(22));
}

// Starts after the two-byte start marker and hops from segment to segment until one holds the
// frame's size.
std::optional<ClaimedSize> jpegSize(PictureBytes bytes) {
    std::size_t at = 2;
    // Nine bytes cover a frame header up to its width: marker 2, length 2, precision 1, height 2,
    // width 2.
    while (at + 9 <= bytes.size()) {
        if (bytes[at] != 0xff)
            return std::nullopt;
        const std::uint32_t marker = bytes[at + 1];
        // Any number of 0xff fill bytes may precede a marker, so step by one only.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // C4, C8 and CC lie within the range but start no frame; C4, for one, holds Huffman
        // tables.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame)
            return sizeOf(big(bytes, at + 7, 2), big(bytes, at + 5, 2));
        // These markers stand alone, with no length field to skip by.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + big(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// An ISO media file whose brands name a HEIF still image (HEVC or AV1).
bool isHeif(PictureBytes bytes) {
    if (bytes.size() < 16 || !hasAt(bytes, 4, "ftyp", 4))
        return false;
    // Clamped so that a box size larger than the data cannot lead the loop past the end.
    const std::size_t boxSize = std::min<std::size_t>(big(bytes, 0, 4), bytes.size());
    static const char* const brands[] = {"heic", "heix", "heim", "heis", "hevc",
                                         "hevx", "mif1", "msf1", "avif", "avis"};
    // The major brand is at 8 and the compatible ones start at 16, so a 24-byte box has 8, 16 and
    // 20 compared.
    for (std::size_t at = 8; at + 4 <= boxSize; at += 4) {
        if (at == 12)
            continue; // the minor version
        for (const char* brand : brands) {
            if (hasAt(bytes, at, brand, 4))
                return true;
        }
    }
    return false;
}

} // namespace

PictureFormat pictureFormat(PictureBytes bytes) {
    if (startsWith(bytes, "BM", 2))
        return PictureFormat::Bitmap;
    if (startsWith(bytes, "\0\0\1\0", 4) || startsWith(bytes, "\0\0\2\0", 4))
        return PictureFormat::Icon;
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return PictureFormat::Gif;
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return PictureFormat::Jpeg;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    // RIFF also wraps other kinds of file, such as WAV sound, so the form name at 8 decides.
    if (startsWith(bytes, "RIFF", 4) && hasAt(bytes, 8, "WEBP", 4))
        return PictureFormat::Webp;
    if (startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4) ||
        startsWith(bytes, "II+\0", 4) || startsWith(bytes, "MM\0+", 4))
        return PictureFormat::Tiff;
    if (isHeif(bytes))
        return PictureFormat::Heif;
    if (looksLikeMetafile(bytes))
        return PictureFormat::Metafile;
    return PictureFormat::None;
}

std::optional<ClaimedSize> claimedPictureSize(PictureBytes bytes) {
    switch (pictureFormat(bytes)) {
    case PictureFormat::Bitmap:
        return bitmapSize(bytes);
    case PictureFormat::Png:
        // The signature takes 8 bytes and the first chunk's length and type 4 each, which puts the
        // width at 16 and the height at 20.
        return bytes.size() >= 24 ? sizeOf(big(bytes, 16, 4), big(bytes, 20, 4)) : std::nullopt;
    case PictureFormat::Gif:
        return bytes.size() >= 10
                   ? sizeOf(LittleEndianBytes(bytes).u16(6), LittleEndianBytes(bytes).u16(8))
                   : std::nullopt;
    case PictureFormat::Jpeg:
        return jpegSize(bytes);
    // No size here does not mean a bad picture: WebP, TIFF, HEIF, icons and metafiles also end up
    // here.
    default:
        return std::nullopt;
    }
}

} // namespace glimmer
