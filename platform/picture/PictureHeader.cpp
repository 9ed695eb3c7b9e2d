/*
 * Recognises a picture's format from its leading bytes and reads the size its header states,
 * leaving the pixel data alone. claimedPictureSize asks pictureFormat first and compares the
 * returned name to choose field offsets, so both must use the same strings. BMP and GIF fields are
 * read through little, PNG and JPEG fields through big. Each size found passes through sizeOf,
 * which turns unusable values into an invalid QSize.
 */
#include "platform/picture/PictureHeader.h"

#include "platform/picture/LittleEndian.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace glimmer {
namespace {

std::uint32_t byteAt(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]);
}

LittleEndianBytes little(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())};
}

// The caller must have checked that at + count stays within bytes. The first byte weighs most: 01
// 02 gives 1 << 8 | 2 = 258.
std::uint32_t big(const QByteArray& bytes, qsizetype at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | byteAt(bytes, at + i);
    return value;
}

bool startsWith(const QByteArray& bytes, const char* magic, std::size_t length) {
    return std::size_t(bytes.size()) >= length &&
           std::memcmp(bytes.constData(), magic, length) == 0;
}

// The 64-bit parameters let abs handle a bitmap's -2147483648: it becomes 2147483648, one above
// most, and is rejected. A negative bitmap height marks rows stored top first, so only its
// magnitude counts.
QSize sizeOf(std::int64_t width, std::int64_t height) {
    width = std::abs(width);
    height = std::abs(height);
    const std::int64_t most = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > most || height > most)
        return {};
    return {int(width), int(height)};
}

QSize bitmapSize(const QByteArray& bytes) {
    // The last field read, the 32-bit height at 22, ends at byte 26.
    if (bytes.size() < 26)
        return {};
    const LittleEndianBytes header = little(bytes);
    if (header.u32(14) == 12) // the old core header: 16-bit sizes
        return sizeOf(header.u16(18), header.u16(20));
    return sizeOf(header.s32(18), header.s32(22));
}

QSize jpegSize(const QByteArray& bytes) {
    qsizetype at = 2;
    // Nine bytes reach from the marker's 0xff to the end of a frame header's width, at + 7 and at
    // + 8.
    while (at + 9 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xff)
            return {};
        const std::uint32_t marker = byteAt(bytes, at + 1);
        // Extra 0xff bytes may pad a marker, so step one byte and look again.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // C4, C8 and CC lie in the frame range but carry no frame header.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame)
            return sizeOf(big(bytes, at + 7, 2), big(bytes, at + 5, 2));
        // These markers stand alone, with no length after them to skip by.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 advances 18.
        at += 2 + big(bytes, at + 2, 2);
    }
    return {};
}

} // namespace

const char* pictureFormat(const QByteArray& bytes) {
    if (startsWith(bytes, "BM", 2))
        return "bmp";
    // The explicit length matters because these signatures contain zero bytes.
    if (startsWith(bytes, "\0\0\1\0", 4) || startsWith(bytes, "\0\0\2\0", 4))
        return "ico";
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return "gif";
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return "jpeg";
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return "png";
    return nullptr;
}

QSize claimedPictureSize(const QByteArray& bytes) {
    const char* format = pictureFormat(bytes);
    if (!format)
        return {};
    if (std::strcmp(format, "bmp") == 0)
        return bitmapSize(bytes);
    if (std::strcmp(format, "png") == 0 && bytes.size() >= 24)
        return sizeOf(big(bytes, 16, 4), big(bytes, 20, 4));
    if (std::strcmp(format, "gif") == 0 && bytes.size() >= 10)
        return sizeOf(little(bytes).u16(6), little(bytes).u16(8));
    if (std::strcmp(format, "jpeg") == 0)
        return jpegSize(bytes);
    // Icons end here, as do PNG and GIF data too short for their size fields.
    return {};
}

} // namespace glimmer
