#pragma once

#include <QIcon>
#include <QImage>
#include <QVector>

namespace glimmer {

// The window's icon: a framed picture made of four mirrored copies of one landscape, the
// look of a mirror-tiled wallpaper. Drawn here in the 16 standard colours.
class ListMakerIcon {
public:
    // An indexed image of `size` × `size` (32 or 16) over the 16-colour palette.
    static QImage image(int size);
    // Both sizes.
    static QIcon icon();
    // The installed icon theme's "glimmerlist", or the drawn one where none is installed.
    static QIcon windowIcon();
    static QVector<QRgb> palette();
};

} // namespace glimmer
