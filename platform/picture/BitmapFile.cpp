/*
 * Sends a picture's bytes either to a size-only answer or to the full decoder.
 */
#include "platform/picture/BitmapFile.h"

namespace glimmer {

Picture decodeBitmapFile(PictureBytes bytes, const PictureCanvas& canvas, PictureFormat format,
                         const EmbeddedPngDecoder& png) {
    // An icon, or a bitmap with no claimed size, skips admit and is decoded.
    if (const auto claimed = claimedPictureSize(bytes);
        claimed && format == PictureFormat::Bitmap) {
        if (canvas.admit(claimed->width, claimed->height) == PictureUse::SizeOnly)
            return canvas.sizeOnly(claimed->width, claimed->height);
    }
    return decodeBitmap(bytes, png);
}

} // namespace glimmer
