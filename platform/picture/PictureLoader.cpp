#include "platform/picture/PictureLoader.h"

#include "platform/failure/Failure.h"
#include "platform/picture/BitmapFile.h"
#include "platform/picture/GifDecoder.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureFormat.h"
#include "platform/picture/PictureHelpers.h"
#include "platform/picture/PngDecoder.h"
#include "platform/picture/WebpDecoder.h"

#include <new>

namespace glimmer {
namespace {

PictureHelpers& helpers() {
    static PictureHelpers registered;
    return registered;
}

// Whether bytes a decoder refused claim a picture too large to hold (7, as holding it
// would fail) rather than being damaged (481).
bool claimsTooLarge(PictureBytes bytes) {
    const auto claimed = claimedPictureSize(bytes);
    return claimed && std::uint64_t(claimed->width) * std::uint64_t(claimed->height) * 4 >
                          memoryLeftForProcess();
}

void outsideOnCanvas(void (*decoder)(PictureBytes, PictureCanvas&), PictureBytes bytes,
                     PictureCanvas& canvas) {
    if (!decoder)
        throw Failure::of(Failure::InvalidPicture);
    decoder(bytes, canvas);
}

// A PNG inside an icon, through the PNG decoder; the icon's own size was checked already.
Picture decodeEmbeddedPng(PictureBytes bytes) {
    const PictureSizeCheck none;
    PictureCanvas canvas(none);
    decodePng(bytes, canvas);
    return canvas.take();
}

// One decoder for each format; each reads its header, checks the size on the canvas and
// only then decodes.
Picture decode(PictureBytes bytes, const PictureSizeCheck& check) {
    PictureCanvas canvas(check);
    switch (const PictureFormat format = pictureFormat(bytes)) {
    case PictureFormat::Jpeg:
        decodeJpeg(bytes, canvas);
        return canvas.take();
    case PictureFormat::Png:
        decodePng(bytes, canvas);
        return canvas.take();
    case PictureFormat::Gif:
        decodeGif(bytes, canvas);
        return canvas.take();
    case PictureFormat::Webp:
        decodeWebp(bytes, canvas);
        return canvas.take();
    case PictureFormat::Tiff:
        outsideOnCanvas(helpers().decodeTiff, bytes, canvas);
        return canvas.take();
    case PictureFormat::Heif:
        outsideOnCanvas(helpers().decodeHeif, bytes, canvas);
        return canvas.take();
    case PictureFormat::Bitmap:
    case PictureFormat::Icon:
        return decodeBitmapFile(bytes, canvas, format, decodeEmbeddedPng);
    case PictureFormat::Metafile:
        outsideOnCanvas(helpers().playMetafile, bytes, canvas);
        return canvas.take();
    case PictureFormat::None:
        break;
    }
    throw Failure::of(Failure::InvalidPicture);
}

} // namespace

void usePictureHelpers(const PictureHelpers& registered) {
    helpers() = registered;
}

Picture loadPicture(const std::string& path, const PictureSizeCheck& check) {
    if (path.empty())
        return {};
    try {
        const std::string file = readPictureFile(path);
        const PictureBytes bytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        try {
            return decode(bytes, check);
        } catch (const Failure& failure) {
            if (failure.number() == Failure::InvalidPicture && claimsTooLarge(bytes))
                throw Failure::of(Failure::OutOfMemory);
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
}

} // namespace glimmer
