/*
 * Converts between Picture and QImage, which here share one layout of 32-bit pixels in rows of
 * width * 4 bytes. imageOf hands the pixels over to the QImage, viewOf lends them, and pictureOf
 * copies them out.
 */
#include "platform/picture/PictureImage.h"

#include <cstring>
#include <memory>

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
    // The picture moves to the heap because the image keeps pointing at its pixels after this call
    // returns; deletePicture frees it with the last QImage sharing them.
    auto owned = std::make_unique<Picture>(std::move(picture));
    QImage image(reinterpret_cast<uchar*>(owned->pixels.data()), owned->width, owned->height,
                 qsizetype(owned->width) * 4, formatOf(*owned), deletePicture, owned.get());
    if (image.isNull())
        return {};
    // Ownership is given up only once the image is valid; on the null path above, owned still
    // frees the picture.
    owned.release();
    return image;
}

QImage viewOf(const Picture& picture) {
    if (picture.isNull() || picture.pixels.empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, qsizetype(picture.width) * 4, formatOf(picture));
}

Picture pictureOf(const QImage& image) {
    Picture picture;
    if (image.isNull())
        return picture;
    const bool alpha = image.hasAlphaChannel();
    const QImage words =
        image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (words.isNull())
        throw std::bad_alloc();
    picture.pixels.resize(std::size_t(words.width()) * std::size_t(words.height()));
    picture.width = words.width();
    picture.height = words.height();
    picture.hasAlpha = alpha;
    // Copied by row, since an image already in the wanted format may keep a stride longer than
    // width * 4.
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(picture.row(y), words.constScanLine(y), std::size_t(words.width()) * 4);
    return picture;
}

} // namespace glimmer
