/*
 * Turns a claimed size into a picture buffer, or refuses it before its pixels are allocated.
 * start() leaves the decision to admit() and, when pixels are wanted, builds the new picture aside
 * and moves it in last, so a failure leaves the canvas's earlier picture untouched.
 */
#include "platform/picture/PictureCanvas.h"

#include "platform/failure/Failure.h"

#include <limits>
#include <new>

namespace glimmer {
PictureUse PictureCanvas::admit(int width, int height, std::uint64_t workingBytes) const {
    if (width <= 0 || height <= 0)
        throw Failure::of(Failure::InvalidPicture);
    // The caller's check first: what it refuses needs no memory at all.
    if (check_ && check_(width, height) == PictureUse::SizeOnly)
        return PictureUse::SizeOnly;
    const std::uint64_t pixelBytes = std::uint64_t(width) * std::uint64_t(height) * 4;
    // Small pictures are not worth the reading of /proc: most runs draw one.
    constexpr std::uint64_t alwaysFits = std::uint64_t(16) << 20;
    // The first test keeps the later size_t element count from being truncated. The memory left is
    // asked for only past 16 MiB: 2048 × 2048 pixels are exactly 16 MiB, so with no working bytes
    // they pass unasked.
    if (pixelBytes > std::numeric_limits<std::size_t>::max() / 2 ||
        (pixelBytes + workingBytes > alwaysFits &&
         pixelBytes + workingBytes > memoryLeftForProcess()))
        throw Failure::of(Failure::OutOfMemory);
    return PictureUse::Decode;
}

bool PictureCanvas::start(int width, int height, bool hasAlpha, std::uint64_t workingBytes) {
    if (admit(width, height, workingBytes) == PictureUse::SizeOnly) {
        picture_ = Picture{};
        picture_.width = width;
        picture_.height = height;
        picture_.hasAlpha = hasAlpha;
        return false;
    }
    Picture picture;
    // The figure admit() compared with is only an estimate, so the allocation can still fail and
    // must give the same failure.
    try {
        picture.pixels.resize(std::size_t(width) * std::size_t(height));
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
    picture.width = width;
    picture.height = height;
    picture.hasAlpha = hasAlpha;
    picture_ = std::move(picture);
    return true;
}

} // namespace glimmer
