#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/picture/PictureCanvas.h"

#include <QImage>

namespace glimmer {

// Where pictures meet Qt: the one place the loader's type and QImage turn into each other.

// The picture as an image that owns its pixels, without a copy: RGB32 when opaque, ARGB32
// with alpha. The empty picture gives a null image.
QImage imageOf(Picture picture);

// An image as a picture (copied, converted to 0xAARRGGBB).
Picture pictureOf(const QImage& image);
// An image onto a decoder's canvas (copied, converted, after the canvas's checks).
void drawOnCanvas(const QImage& image, PictureCanvas& canvas);

} // namespace glimmer
