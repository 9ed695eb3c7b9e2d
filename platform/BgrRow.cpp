/*
 * Turns a stretch of one image row into packed blue, green, red bytes, three per pixel, with
 * transparency blended over white. The common formats are read straight from the scan line; the
 * rest go through a one-row ARGB32 conversion and then the same blending.
 */
#include "platform/BgrRow.h"

#include <cstring>

namespace glimmer {
namespace {

// Straight alpha over white: 255 - (255 - c) * a / 255, rounded.
inline std::uint8_t overWhite(unsigned c, unsigned a) {
    // Divides by 255 with shifts, rounding to nearest. Black at alpha 128: t = 32768, (32768 +
    // 128) >> 8 = 128, result 127. Alpha 0 gives 255, alpha 255 gives c back.
    const unsigned t = (255 - c) * a + 128;
    return static_cast<std::uint8_t>(255 - ((t + (t >> 8)) >> 8));
}

void fromRgb32(const uchar* line, int x, int width, std::uint8_t* out) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(line) + x;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t p = in[i];
        // The pixel is one 32-bit number with blue lowest, so 0xff102030 gives 0x30, 0x20, 0x10 on
        // either byte order. The top byte is ignored.
        out[0] = static_cast<std::uint8_t>(p);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p >> 16);
        out += 3;
    }
}

void fromArgb32(const uchar* line, int x, int width, std::uint8_t* out) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(line) + x;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t p = in[i];
        const unsigned a = p >> 24;
        out[0] = overWhite(p & 0xff, a);
        out[1] = overWhite((p >> 8) & 0xff, a);
        out[2] = overWhite((p >> 16) & 0xff, a);
        out += 3;
    }
}

void fromPremultiplied(const uchar* line, int x, int width, std::uint8_t* out) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(line) + x;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t p = in[i];
        // The colour is already scaled by alpha, so only the white showing through is added: alpha
        // 128 and channel 0 give 127, as overWhite does.
        const unsigned rest = 255 - (p >> 24);
        // A premultiplied channel above its alpha is malformed; clamp instead of wrapping.
        const auto add = [rest](unsigned c) {
            const unsigned v = c + rest;
            return static_cast<std::uint8_t>(v > 255 ? 255 : v);
        };
        out[0] = add(p & 0xff);
        out[1] = add((p >> 8) & 0xff);
        out[2] = add((p >> 16) & 0xff);
        out += 3;
    }
}

void fromRgb888(const uchar* line, int x, int width, std::uint8_t* out) {
    const uchar* in = line + 3 * x;
    for (int i = 0; i < width; ++i) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        in += 3;
        out += 3;
    }
}

void fromGrey8(const uchar* line, int x, int width, std::uint8_t* out) {
    const uchar* in = line + x;
    for (int i = 0; i < width; ++i) {
        out[0] = out[1] = out[2] = in[i];
        out += 3;
    }
}

} // namespace

// Nothing is checked here: y and x to x + width must lie inside the image, and out must hold 3 *
// width bytes.
void toBgrRow(const QImage& image, int y, int x, int width, std::uint8_t* out) {
    const uchar* line = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_RGB32:
        return fromRgb32(line, x, width, out);
    case QImage::Format_ARGB32:
        return fromArgb32(line, x, width, out);
    case QImage::Format_ARGB32_Premultiplied:
        return fromPremultiplied(line, x, width, out);
    case QImage::Format_RGB888:
        return fromRgb888(line, x, width, out);
    case QImage::Format_BGR888:
        std::memcpy(out, line + 3 * x, static_cast<std::size_t>(width) * 3);
        return;
    case QImage::Format_Grayscale8:
        return fromGrey8(line, x, width, out);
    default:
        break;
    }
    // Any other format: convert this one row only, so a big picture is never copied whole.
    QImage row(line, image.width(), 1, image.bytesPerLine(), image.format());
    // The one-row wrapper borrows the pixels but not the palette, without which indexed pixels
    // would lose their colours.
    if (!image.colorTable().isEmpty())
        row.setColorTable(image.colorTable());
    // The whole row is converted, so x still counts from its left edge, while the row number
    // becomes 0.
    const QImage argb = row.convertToFormat(QImage::Format_ARGB32);
    fromArgb32(argb.constScanLine(0), x, width, out);
}

} // namespace glimmer
