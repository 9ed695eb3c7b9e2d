#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

#include <cstdint>
#include <memory>

namespace glimmer {

// Decodes a JPEG held in memory (baseline, progressive, greyscale, CMYK and YCCK) straight
// into an opaque picture the caller provides, in one pass, with no 24-bit rows in between.
// CMYK is read as the inverted form most writers store (colour × key / 255).
//
// A file cut short or damaged inside its data still decodes: the rows past the damage come
// out grey, as the library fills what it lacks. Warnings are not printed. The bytes must
// outlive the decoder.
class JpegDecoder {
public:
    explicit JpegDecoder(PictureBytes bytes);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the header; false when it is damaged or holds no image.
    bool readHeader();
    // The picture's size, once the header is read (0 × 0 before).
    int width() const;
    int height() const;
    // Memory the library needs beside the picture: a progressive file keeps every
    // coefficient of the image until its last scan.
    std::uint64_t workingBytes() const;
    // Writes every row of the picture (opaque, width() × height()); false on an error the
    // data cannot go past, and then the picture holds no image.
    bool decodeInto(Picture& picture);
    // Whether the last failure was the library running out of memory.
    bool ranOutOfMemory() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace glimmer

namespace glimmer {

// The loader's JPEG step: every row is written, grey past a cut.
void decodeJpeg(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
