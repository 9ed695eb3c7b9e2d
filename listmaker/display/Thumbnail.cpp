/*
 * Loads a picture, shrinks it, flattens it to opaque RGB32 and, for the tiled styles, has
 * SurfaceRenderer fill a two-by-two block. A caught Failure or an empty picture returns early with
 * a null image and the reason in why.
 */
#include "listmaker/display/Thumbnail.h"

#include "listmaker/display/SurfaceRenderer.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"

#include <algorithm>

namespace glimmer {

Thumbnail Thumbnail::make(const std::string& path, Style style, qreal ratio) {
    Thumbnail thumbnail;
    QImage picture;
    try {
        picture = imageOf(loadPicture(path));
    } catch (const Failure& failure) {
        thumbnail.why = QString::fromStdString(failure.description());
        return thumbnail;
    }
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        thumbnail.why = QStringLiteral("The picture is empty");
        return thumbnail;
    }
    // At ratio 1.5 the limit is 240 device pixels for Normal and 120 for a block's quarter;
    // smaller pictures keep their size.
    const int side = qRound((style == Style::Normal ? kSide : kSide / 2) * std::max(ratio, 1.0));
    QImage small = picture;
    if (picture.width() > side || picture.height() > side)
        small = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Let go of the full picture before the block is drawn: it may be hundreds of megabytes.
    picture = QImage();
    small = opaquePicture(small);
    if (style == Style::Normal) {
        thumbnail.image = small;
    } else {
        QImage block(small.width() * 2, small.height() * 2, QImage::Format_RGB32);
        // drawStyle leaves the block untouched when small is one pixel high, so this black is what
        // shows then.
        block.fill(Qt::black);
        SurfaceRenderer().drawStyle(block, small, style);
        thumbnail.image = block;
    }
    thumbnail.image.setDevicePixelRatio(std::max(ratio, 1.0));
    return thumbnail;
}

} // namespace glimmer
