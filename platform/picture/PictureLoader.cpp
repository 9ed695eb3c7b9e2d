#include "platform/picture/PictureLoader.h"

#include "platform/failure/Failure.h"
#include "platform/picture/BitmapFile.h"
#include "platform/picture/Orientation.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureDecoders.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureFormat.h"

#include <new>

namespace glimmer {
namespace {

// Whether bytes a decoder refused claim a picture too large to hold (7, as holding it
// would fail) rather than being damaged (481).
bool claimsTooLarge(PictureBytes bytes) {
    // The casts keep the product in 64 bits: a claim of 50000 × 50000 needs 10,000,000,000 bytes,
    // beyond what 32 bits hold.
    const auto claimed = claimedPictureSize(bytes);
    return claimed && std::uint64_t(claimed->width) * std::uint64_t(claimed->height) * 4 >
                          memoryLeftForProcess();
}

// Each decoder reads its header, checks the size on the canvas and only then decodes; the
// canvas turns the picture as the camera held it.
Picture decode(PictureBytes bytes, const PictureSizeCheck& check) {
    const PictureFormat format = pictureFormat(bytes);
    PictureCanvas canvas(check, orientationOf(bytes, format));
    switch (format) {
    case PictureFormat::None:
        break;
    case PictureFormat::Bitmap:
    case PictureFormat::Icon:
        return decodeBitmapFile(bytes, canvas, format, decodeEmbeddedPng);
    case PictureFormat::Metafile:
        return playMetafilePicture(bytes, canvas);
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
    case PictureFormat::Gif:
    case PictureFormat::Webp:
    case PictureFormat::Tiff:
    case PictureFormat::Heif:
        return decodeRasterPicture(format, bytes, canvas);
    }
    throw Failure::of(Failure::InvalidPicture);
}

} // namespace

Picture loadPicture(const std::string& path, const PictureSizeCheck& check) {
    if (path.empty())
        return {};
    // The outer try also covers reading the file, so running out of memory there gives the same
    // failure as running out while decoding.
    try {
        const std::string file = readPictureFile(path);
        // Only a view into file, which must therefore outlive both the decoding and the check in
        // the handler below.
        const PictureBytes bytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        try {
            return decode(bytes, check);
        } catch (const Failure& failure) {
            // Only an invalid-picture failure is reconsidered; others, including those thrown by
            // the caller's check, keep their number.
            if (failure.number() == Failure::InvalidPicture && claimsTooLarge(bytes))
                throw Failure::of(Failure::OutOfMemory);
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
}

} // namespace glimmer
