#pragma once

#include "platform/picture/Orientation.h"
#include "platform/picture/PictureLoader.h"

#include <cstdint>

namespace glimmer {

// Where a decoder puts its picture. The size its header gives is checked first (the
// caller's use, then, for a picture to decode, the memory this process may still take), and
// only then are the pixels made: a picture that claims too much is refused with its header read and
// nothing else.
//
// Decoders give the picture as stored; the canvas turns it as the file's orientation says
// (`take`). The caller's check sees the picture as shown, and a turn that swaps the sides
// needs a second picture's memory for a moment.
class PictureCanvas {
public:
    explicit PictureCanvas(const PictureSizeCheck& check, Orientation orientation = 1)
        : check_(check), orientation_(orientation) {}

    // Failure 7 when the picture cannot be held (with `workingBytes` more that the decoder
    // needs on the side), or what the caller's check throws. Otherwise true with the zeroed
    // picture of that size made, or false when the caller wants the size only.
    bool start(int width, int height, bool hasAlpha, std::uint64_t workingBytes = 0);
    // The same checks for a decoder that makes its own pixels: Failure 7 or the caller's,
    // else what the caller makes of the picture.
    PictureUse admit(int width, int height, std::uint64_t workingBytes = 0) const;
    // The stored picture, which the decoder fills.
    Picture& picture() { return picture_; }
    // The picture as shown.
    Picture take();
    // The picture of that stored size with no pixels, as shown: for a caller that wants the
    // size only.
    Picture sizeOnly(int width, int height, bool hasAlpha = false) const;

private:
    const PictureSizeCheck& check_;
    Orientation orientation_;
    Picture picture_;
};

// The bytes this process can still take: the least of MemAvailable and what RLIMIT_AS and
// RLIMIT_DATA leave above what the process already maps.
std::uint64_t memoryLeftForProcess();

} // namespace glimmer
