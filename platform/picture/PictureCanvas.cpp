/*
 * Provides the memory a decoder writes its picture into. start either allocates the canvas's own
 * picture, once admit has passed its size and memory, or asks a foreign sink for the pixels; false
 * means that there are no pixels to fill and the decoder stops. sink, decodeIntoSink and
 * decodeThroughSink carry this across a C interface, with exceptions turned into failure numbers
 * on one side and thrown again on the other. take comes last and turns the finished picture.
 */
#include "platform/picture/PictureCanvas.h"

#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"

#include <limits>
#include <new>

namespace glimmer {
namespace {

const PictureSizeCheck noCheck;

} // namespace

PictureCanvas::PictureCanvas(const GlimmerPictureSink& sink) : check_(noCheck), foreign_(&sink) {}

PictureUse PictureCanvas::admit(int width, int height, std::uint64_t workingBytes) const {
    if (width <= 0 || height <= 0)
        throw Failure::of(Failure::InvalidPicture);
    const bool swapped = swapsSides(orientation_);
    // The caller's check first: what it refuses needs no memory at all.
    if (check_ &&
        check_(swapped ? height : width, swapped ? width : height) == PictureUse::SizeOnly)
        return PictureUse::SizeOnly;
    // Cannot overflow: two positive ints multiply to less than 2^62, and four times that stays
    // below 2^64.
    const std::uint64_t pixelBytes = std::uint64_t(width) * std::uint64_t(height) * 4;
    // Swapping the sides needs a second picture: 4000 × 3000 takes 48,000,000 bytes, and as much
    // again while orientPicture runs.
    if (swapped)
        workingBytes += pixelBytes;
    // Small pictures are not worth the reading of /proc: most runs draw one.
    constexpr std::uint64_t alwaysFits = std::uint64_t(16) << 20;
    // 2048 × 2048 with no working bytes is exactly 16 MiB and passes without asking for the memory
    // left.
    if (pixelBytes > std::numeric_limits<std::size_t>::max() / 2 ||
        (pixelBytes + workingBytes > alwaysFits &&
         pixelBytes + workingBytes > memoryLeftForProcess()))
        throw Failure::of(Failure::OutOfMemory);
    return PictureUse::Decode;
}

// The sides are swapped here because take leaves a picture without pixels as it is.
Picture PictureCanvas::sizeOnly(int width, int height, bool hasAlpha) const {
    const bool swapped = swapsSides(orientation_);
    Picture sized;
    sized.width = swapped ? height : width;
    sized.height = swapped ? width : height;
    sized.hasAlpha = hasAlpha;
    return sized;
}

Picture PictureCanvas::take() {
    try {
        orientPicture(picture_, orientation_);
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
    return std::move(picture_);
}

bool PictureCanvas::start(int width, int height, bool hasAlpha, std::uint64_t workingBytes) {
    // admit is not called on this path; a sink made by sink() runs it in the canvas behind it.
    if (foreign_) {
        std::uint32_t* pixels = nullptr;
        if (const int failure = foreign_->start(foreign_->context, width, height, hasAlpha ? 1 : 0,
                                                workingBytes, &pixels))
            throw Failure::of(failure);
        pixels_ = pixels;
        width_ = width;
        height_ = height;
        pixelCount_ = pixels ? std::size_t(width) * std::size_t(height) : 0;
        return pixels != nullptr;
    }
    if (admit(width, height, workingBytes) == PictureUse::SizeOnly) {
        picture_ = sizeOnly(width, height, hasAlpha);
        pixels_ = nullptr;
        pixelCount_ = 0;
        return false;
    }
    // Built aside, so that a failed allocation leaves picture_ as it was.
    Picture picture;
    try {
        picture.pixels.resize(std::size_t(width) * std::size_t(height));
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
    picture.width = width;
    picture.height = height;
    picture.hasAlpha = hasAlpha;
    picture_ = std::move(picture);
    pixels_ = picture_.pixels.data();
    width_ = width;
    height_ = height;
    pixelCount_ = picture_.pixels.size();
    return true;
}

// The canvas travels as the context pointer, so it must outlive the sink and stay where it is.
GlimmerPictureSink PictureCanvas::sink() {
    const auto start = [](void* context, int width, int height, int hasAlpha,
                          std::uint64_t workingBytes, std::uint32_t** pixels) -> int {
        auto& canvas = *static_cast<PictureCanvas*>(context);
        // No exception may cross the C interface; its failure number goes back instead.
        try {
            *pixels =
                canvas.start(width, height, hasAlpha != 0, workingBytes) ? canvas.row(0) : nullptr;
            return 0;
        } catch (...) {
            return currentFailure().number();
        }
    };
    return {this, start};
}

int decodeIntoSink(void (*decoder)(PictureBytes, PictureCanvas&), const unsigned char* data,
                   std::size_t size, const GlimmerPictureSink* sink) {
    try {
        PictureCanvas canvas(*sink);
        decoder(PictureBytes(data, size), canvas);
        return 0;
    } catch (...) {
        return currentFailure().number();
    }
}

void decodeThroughSink(GlimmerPictureDecoder decoder, PictureBytes bytes, PictureCanvas& canvas) {
    const GlimmerPictureSink sink = canvas.sink();
    if (const int failure = decoder(bytes.data(), bytes.size(), &sink))
        throw Failure::of(failure);
}

} // namespace glimmer
