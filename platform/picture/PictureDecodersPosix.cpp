// The field's libraries: the quick ones linked in, TIFF, HEIF and metafiles through the
// helpers the program sets (PictureHelpers.h).
#include "platform/picture/PictureDecoders.h"

#include "platform/failure/Failure.h"
#include "platform/picture/GifDecoder.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureHelpers.h"
#include "platform/picture/PngDecoder.h"
#include "platform/picture/WebpDecoder.h"

namespace glimmer {
namespace {

// Built on first use, with every pointer null until usePictureHelpers fills it in.
PictureHelpers& helpers() {
    static PictureHelpers registered;
    return registered;
}

// The decoder returns nothing: its result is whatever it leaves on the canvas, which the caller
// then takes. A helper that was not set ends in a Failure here, not in a call through null.
void outsideOnCanvas(void (*decoder)(PictureBytes, PictureCanvas&), PictureBytes bytes,
                     PictureCanvas& canvas) {
    if (!decoder)
        throw Failure::of(Failure::InvalidPicture);
    decoder(bytes, canvas);
}

} // namespace

// Replaces all three pointers at once, so one left null here clears an earlier one. The assignment
// takes no lock, so it must not run while another thread decodes.
void usePictureHelpers(const PictureHelpers& registered) {
    helpers() = registered;
}

Picture decodeRasterPicture(PictureFormat format, PictureBytes bytes, PictureCanvas& canvas) {
    switch (format) {
    case PictureFormat::Jpeg:
        decodeJpeg(bytes, canvas);
        break;
    case PictureFormat::Png:
        decodePng(bytes, canvas);
        break;
    case PictureFormat::Gif:
        decodeGif(bytes, canvas);
        break;
    case PictureFormat::Webp:
        decodeWebp(bytes, canvas);
        break;
    case PictureFormat::Tiff:
        outsideOnCanvas(helpers().decodeTiff, bytes, canvas);
        break;
    case PictureFormat::Heif:
        outsideOnCanvas(helpers().decodeHeif, bytes, canvas);
        break;
    // Bitmap, Icon, Metafile and None end here.
    default:
        throw Failure::of(Failure::InvalidPicture);
    }
    return canvas.take();
}

Picture playMetafilePicture(PictureBytes bytes, PictureCanvas& canvas) {
    outsideOnCanvas(helpers().playMetafile, bytes, canvas);
    return canvas.take();
}

Picture decodeEmbeddedPng(PictureBytes bytes) {
    // The canvas keeps a reference to this check, so it needs a name and must be declared before
    // the canvas; a temporary would be gone before decodePng starts the picture.
    const PictureSizeCheck none;
    PictureCanvas canvas(none);
    decodePng(bytes, canvas);
    return canvas.take();
}

} // namespace glimmer
