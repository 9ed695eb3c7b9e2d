#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

namespace glimmer {

// Decodes a JPEG held in memory (baseline, progressive, greyscale, CMYK and YCCK) straight
// into a Format_RGB32 image the caller provides, in one pass: Qt's reader loads every image
// plugin it has before it starts, decodes to 24-bit rows and widens them afterwards.
// CMYK is read as the inverted form most writers store (colour × key / 255).
//
// A file cut short or damaged inside its data still decodes: the rows past the damage come
// out grey, as the library fills what it lacks. Warnings are not printed. The bytes must
// outlive the decoder.
class JpegDecoder {
public:
    explicit JpegDecoder(const QByteArray& bytes);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the header; false when it is damaged or holds no image.
    bool readHeader();
    // The picture's size, once the header is read.
    QSize size() const;
    // Writes every row of the picture into image (Format_RGB32, size()); false on an error
    // the data cannot go past, and then the image holds no picture.
    bool decodeInto(QImage& image);
    // Whether the last failure was the library running out of memory.
    bool ranOutOfMemory() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace glimmer
