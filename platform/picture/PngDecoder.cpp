#include "platform/picture/PngDecoder.h"

#include "platform/failure/Failure.h"

#include <bit>
#include <cstring>
#include <png.h>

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

} // namespace

void decodePng(PictureBytes bytes, PictureCanvas& canvas) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        throw failureOf(png.image);
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!canvas.start(int(png.image.width), int(png.image.height), alpha))
        return;
    // 0xAARRGGBB words as they lie in memory.
    png.image.format =
        std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    // A 16-bit file that names no colour space is sRGB like the others, not linear light.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Picture& picture = canvas.picture();
    if (!png_image_finish_read(&png.image, nullptr, picture.pixels.data(),
                               png_int_32(picture.width) * 4, nullptr))
        throw failureOf(png.image);
}

} // namespace glimmer
