#pragma once

#include "listfile/Style.h"

#include <QImage>
#include <QString>

#include <string>

namespace glimmer {

// A small look at a picture in a style: the picture cut down to fit, then Normal alone, or
// a two-by-two Tiled or Mirror Tiled block drawn by the display's own renderer. A picture
// that can't be loaded gives no image and the reason.
struct Thumbnail {
    QImage image;
    QString why;

    // Longest side of a Normal thumbnail, in logical pixels; a block's quarter gets half.
    static constexpr int kSide = 160;

    // Loads and draws, in device pixels at the ratio (one picture pixel one screen pixel, as
    // the display paints): slow for a large picture, so it runs off the window's thread.
    static Thumbnail make(const std::string& path, Style style, qreal ratio = 1);
};

} // namespace glimmer
