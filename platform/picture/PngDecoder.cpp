#include "platform/picture/PngDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <png.h>
#include <vector>

namespace glimmer {
namespace {

// The simplified reader keeps its warnings and errors in the image's message and prints
// nothing.
class PngImage {
public:
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image image;
};

Failure failureOf(const png_image& image) {
    return Failure::of(std::strstr(image.message, "memory") ? Failure::OutOfMemory
                                                            : Failure::InvalidPicture);
}

bool isInterlaced(PictureBytes bytes) {
    // The interlace byte of the header chunk, which the reader has checked is there.
    return bytes.size() > 28 && bytes[28] != 0;
}

// Whether a chunk before the image data gives the colour encoding (the reader then makes
// the 16-bit samples linear by it).
bool declaresEncoding(PictureBytes bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const unsigned char* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            return false;
        if (std::memcmp(type, "gAMA", 4) == 0 || std::memcmp(type, "sRGB", 4) == 0 ||
            std::memcmp(type, "iCCP", 4) == 0)
            return true;
        if (length > bytes.size() - at - 8)
            return false;
        at += 12 + length;
    }
    return false;
}

// The simplified reader garbles an interlaced 16-bit file read to 8 bits, but reads it
// right to 16-bit linear samples (alpha premultiplied). Those are brought to 8-bit sRGB here
// as the 8-bit read would: plainly scaled when the file names no encoding (its samples are
// taken as sRGB already), else through the sRGB curve.
void readInterlaced16(png_image& image, bool encoded, Picture& picture) {
    image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    image.flags &= ~png_uint_32(PNG_IMAGE_FLAG_16BIT_sRGB);
    std::vector<png_uint_16> samples(picture.pixels.size() * 4);
    if (!png_image_finish_read(&image, nullptr, samples.data(), png_int_32(picture.width) * 4,
                               nullptr))
        throw failureOf(image);
    std::vector<std::uint8_t> curve;
    if (encoded) {
        curve.resize(65536);
        for (std::size_t v = 0; v < curve.size(); ++v) {
            const double linear = double(v) / 65535.0;
            const double shown =
                linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            curve[v] = std::uint8_t(std::lround(std::clamp(shown, 0.0, 1.0) * 255));
        }
    }
    const auto eight = [&](std::uint32_t v) {
        return encoded ? std::uint32_t(curve[v]) : (v * 255 + 32895) >> 16;
    };
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const png_uint_16* p = samples.data() + 4 * i;
        const std::uint32_t alpha = p[3];
        const auto straight = [alpha](std::uint32_t c) {
            return alpha == 0 || alpha == 65535
                       ? c
                       : std::min<std::uint32_t>(65535, (c * 65535 + alpha / 2) / alpha);
        };
        picture.pixels[i] = ((alpha * 255 + 32895) >> 16) << 24 | eight(straight(p[0])) << 16 |
                            eight(straight(p[1])) << 8 | eight(straight(p[2]));
        if (alpha == 0)
            picture.pixels[i] = 0;
    }
}

} // namespace

void decodePng(PictureBytes bytes, PictureCanvas& canvas) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        throw failureOf(png.image);
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!canvas.start(int(png.image.width), int(png.image.height), alpha))
        return;
    const bool sixteen = (png.image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
    // 0xAARRGGBB words as they lie in memory.
    png.image.format =
        std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // A 16-bit file that names no colour space is sRGB like the others, not linear light.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Picture& picture = canvas.picture();
    if (sixteen && isInterlaced(bytes))
        return readInterlaced16(png.image, declaresEncoding(bytes), picture);
    if (!png_image_finish_read(&png.image, nullptr, picture.pixels.data(),
                               png_int_32(picture.width) * 4, nullptr))
        throw failureOf(png.image);
}

} // namespace glimmer
