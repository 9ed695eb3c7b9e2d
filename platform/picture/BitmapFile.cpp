/*
 * Tests a bitmap's claimed size against the side limit and the canvas, then hands the bytes to
 * decodeBitmap, which checks whatever it decodes itself.
 */
#include "platform/picture/BitmapFile.h"

#include "platform/failure/Failure.h"

namespace glimmer {
namespace {

// The bitmap reader takes no side above this, however the file is made.
constexpr int largestBitmapSide = 16384;

} // namespace

Picture decodeBitmapFile(PictureBytes bytes, const PictureCanvas& canvas, PictureFormat format,
                         const EmbeddedPngDecoder& png) {
    if (const auto claimed = claimedPictureSize(bytes);
        claimed && format == PictureFormat::Bitmap) {
        // Runs before the canvas is asked, so too long a side fails even when only the size is
        // wanted.
        if (claimed->width > largestBitmapSide || claimed->height > largestBitmapSide)
            throw Failure::of(Failure::OutOfMemory);
        // The result has a size but no pixels.
        if (canvas.admit(claimed->width, claimed->height) == PictureUse::SizeOnly) {
            Picture sized;
            sized.width = claimed->width;
            sized.height = claimed->height;
            return sized;
        }
    }
    return decodeBitmap(bytes, png);
}

} // namespace glimmer
