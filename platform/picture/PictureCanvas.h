#pragma once

#include "platform/picture/PictureLoader.h"

#include <cstdint>

namespace glimmer {

// Where a decoder puts its picture. The size its header gives is checked first (the
// caller's use, then, for a picture to decode, the memory this process may still take), and
// only then are the pixels made: a picture that claims too much is refused with its header read and
// nothing else.
class PictureCanvas {
public:
    explicit PictureCanvas(const PictureSizeCheck& check) : check_(check) {}

    // Failure 7 when the picture cannot be held (with `workingBytes` more that the decoder
    // needs on the side), or what the caller's check throws. Otherwise true with the zeroed
    // picture of that size made, or false when the caller wants the size only.
    bool start(int width, int height, bool hasAlpha, std::uint64_t workingBytes = 0);
    // The same checks for a decoder that makes its own pixels: Failure 7 or the caller's,
    // else what the caller makes of the picture.
    PictureUse admit(int width, int height, std::uint64_t workingBytes = 0) const;
    Picture& picture() { return picture_; }
    Picture take() { return std::move(picture_); }

private:
    const PictureSizeCheck& check_;
    Picture picture_;
};

// The bytes this process can still take: the least of MemAvailable and what RLIMIT_AS and
// RLIMIT_DATA leave above what the process already maps.
std::uint64_t memoryLeftForProcess();

} // namespace glimmer
