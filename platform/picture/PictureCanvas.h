#pragma once

#include "platform/picture/Orientation.h"
#include "platform/picture/PictureFormat.h"
#include "platform/picture/PictureLoader.h"
#include "platform/picture/PictureSink.h"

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
    // A canvas whose pixels are its caller's, across a module's edge: `start` asks the sink,
    // which makes the checks (and the caller's canvas turns the picture).
    explicit PictureCanvas(const GlimmerPictureSink& sink);

    // Failure 7 when the picture cannot be held (with `workingBytes` more that the decoder
    // needs on the side), or what the caller's check throws. Otherwise true with the zeroed
    // picture of that size made, or false when the caller wants the size only.
    bool start(int width, int height, bool hasAlpha, std::uint64_t workingBytes = 0);
    // The same checks for a decoder that makes its own pixels: Failure 7 or the caller's,
    // else what the caller makes of the picture.
    PictureUse admit(int width, int height, std::uint64_t workingBytes = 0) const;
    // The words of the started picture, `width` a row, wherever they are held.
    std::uint32_t* row(int y) { return pixels_ + std::size_t(y) * std::size_t(width_); }
    std::size_t pixelCount() const { return pixelCount_; }
    // The stored size last started.
    int width() const { return width_; }
    int height() const { return height_; }
    // The stored picture, which the decoder fills.
    Picture& picture() { return picture_; }
    // The picture as shown.
    Picture take();
    // The picture of that stored size with no pixels, as shown: for a caller that wants the
    // size only.
    Picture sizeOnly(int width, int height, bool hasAlpha = false) const;

    // This canvas as a sink for a decoder in a module.
    GlimmerPictureSink sink();

private:
    const PictureSizeCheck& check_;
    Orientation orientation_ = 1;
    const GlimmerPictureSink* foreign_ = nullptr;
    Picture picture_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t pixelCount_ = 0;
};

// A decoder of ours behind a module's plain edge: what it throws comes back as a number.
int decodeIntoSink(void (*decoder)(PictureBytes, PictureCanvas&), const unsigned char* data,
                   std::size_t size, const GlimmerPictureSink* sink);
// A module's decoder onto our canvas: the number it gives back is thrown as the failure.
void decodeThroughSink(GlimmerPictureDecoder decoder, PictureBytes bytes, PictureCanvas& canvas);

// The bytes this process can still take: the least of MemAvailable and what RLIMIT_AS and
// RLIMIT_DATA leave above what the process already maps.
std::uint64_t memoryLeftForProcess();

} // namespace glimmer
