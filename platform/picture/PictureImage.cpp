/*
 * Converts between the program's Picture and Qt's QImage. Towards Qt the pixel memory changes
 * owner without being copied; the other way, the image is brought to 32-bit words and copied row
 * by row, into a new Picture or onto a canvas. Both copies share one routine and differ only in
 * the callback that prepares the target.
 */
#include "platform/picture/PictureImage.h"

#include <cstring>
#include <functional>
#include <memory>
#include <new>

namespace glimmer {
namespace {

QImage::Format formatOf(const Picture& picture) {
    return picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

void deletePicture(void* info) {
    delete static_cast<Picture*>(info);
}

} // namespace

QImage imageOf(Picture picture) {
    if (picture.isNull() || picture.pixels.empty())
        return {};
    // Moved to the heap first, because the image points straight into these pixels and outlives
    // this call; Qt runs deletePicture when the last image sharing them goes.
    auto owned = std::make_unique<Picture>(std::move(picture));
    QImage image(reinterpret_cast<uchar*>(owned->pixels.data()), owned->width, owned->height,
                 qsizetype(owned->width) * 4, formatOf(*owned), deletePicture, owned.get());
    if (image.isNull())
        return {};
    // From here the image's cleanup is the only owner; keeping `owned` as well would free the
    // picture twice.
    owned.release();
    return image;
}

namespace {

// The image in 0xAARRGGBB words, whose rows then go where `rowOf` says.
template <class Start> void copyRows(const QImage& image, Start&& start) {
    const bool alpha = image.hasAlphaChannel();
    const QImage words =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (words.isNull())
        throw std::bad_alloc();
    // Called only after the conversion has succeeded, so a failed one leaves the target untouched.
    // An empty function in return means that no pixels are wanted.
    const auto rowOf = start(words.width(), words.height(), alpha);
    if (!rowOf)
        return;
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(rowOf(y), words.constScanLine(y), std::size_t(words.width()) * 4);
}

} // namespace

Picture pictureOf(const QImage& image) {
    Picture picture;
    if (image.isNull())
        return picture;
    copyRows(image, [&](int width, int height, bool alpha) {
        picture.pixels.resize(std::size_t(width) * std::size_t(height));
        picture.width = width;
        picture.height = height;
        picture.hasAlpha = alpha;
        // Wrapped in std::function because copyRows tests the result for emptiness, which a
        // capturing lambda does not allow.
        return std::function<std::uint32_t*(int)>([&](int y) { return picture.row(y); });
    });
    return picture;
}

void drawOnCanvas(const QImage& image, PictureCanvas& canvas) {
    copyRows(image, [&](int width, int height, bool alpha) {
        // When start returns false the canvas has no rows to fill, so an empty function stops the
        // copy.
        return canvas.start(width, height, alpha)
                   ? std::function<std::uint32_t*(int)>([&](int y) { return canvas.row(y); })
                   : std::function<std::uint32_t*(int)>();
    });
}

} // namespace glimmer
