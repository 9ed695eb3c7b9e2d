#include "platform/picture/PictureCanvas.h"

#include "platform/failure/Failure.h"

#include <limits>
#include <new>

namespace glimmer {
PictureUse PictureCanvas::admit(int width, int height, std::uint64_t workingBytes) const {
    if (width <= 0 || height <= 0)
        throw Failure::of(Failure::InvalidPicture);
    const bool swapped = swapsSides(orientation_);
    // The caller's check first: what it refuses needs no memory at all.
    if (check_ &&
        check_(swapped ? height : width, swapped ? width : height) == PictureUse::SizeOnly)
        return PictureUse::SizeOnly;
    const std::uint64_t pixelBytes = std::uint64_t(width) * std::uint64_t(height) * 4;
    if (swapped)
        workingBytes += pixelBytes;
    // Small pictures are not worth the reading of /proc: most runs draw one.
    constexpr std::uint64_t alwaysFits = std::uint64_t(16) << 20;
    if (pixelBytes > std::numeric_limits<std::size_t>::max() / 2 ||
        (pixelBytes + workingBytes > alwaysFits &&
         pixelBytes + workingBytes > memoryLeftForProcess()))
        throw Failure::of(Failure::OutOfMemory);
    return PictureUse::Decode;
}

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
    if (admit(width, height, workingBytes) == PictureUse::SizeOnly) {
        picture_ = sizeOnly(width, height, hasAlpha);
        return false;
    }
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
    return true;
}

} // namespace glimmer
