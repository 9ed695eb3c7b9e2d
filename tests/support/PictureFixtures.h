#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

// Picture files written by our own encoders, for tests and benchmarks. Every writer returns
// the file's bytes; the patterns are the pixels a reader should give back.
namespace glimmer::test {

// Smooth colour gradients (friendly to lossy coding), Format_RGB32.
QImage colourPattern(int width, int height);
// colourPattern with deterministic per-pixel noise, for benchmarks that should not decode a
// picture that compresses to almost nothing. Format_RGB32.
QImage noisyPattern(int width, int height);
// colourPattern with alpha running from transparent (left) to opaque (right), Format_ARGB32.
QImage alphaPattern(int width, int height);
// Format_Indexed8 with `colours` palette entries (2 to 256), all of them used, with
// diagonal bands so that both runs and single pixels occur. Entry 0 is dark red.
QImage palettePattern(int width, int height, int colours);
// palettePattern with holes: pixels of index 0 at the end of rows, inside rows, across rows
// and the top rows. The run-length writer can leave such pixels out (see rleBytes).
QImage holedPalettePattern(int width, int height, int colours);

// Windows bitmap, bottom-up, BITMAPINFOHEADER. bitsPerPixel 24 takes any image; 8, 4 and 1
// take a Format_Indexed8 image whose palette fits.
QByteArray bmpBytes(const QImage& image, int bitsPerPixel);

// Run-length bitmap (bitsPerPixel 8: RLE8, 4: RLE4) of a Format_Indexed8 image. With
// `skipIndexZero`, pixels of index 0 are not written but skipped with the delta,
// end-of-line and end-of-bitmap escapes, so a reader must fill them itself.
QByteArray rleBytes(const QImage& indexed, int bitsPerPixel, bool skipIndexZero = false);

// A PNG header (and the first two bytes of its data) claiming an 8-bit RGB picture of width ×
// height.
QByteArray hugePngHeaderBytes(int width, int height);
// A bitmap header claiming a picture of width × height at 32 bits per pixel, with only a few
// bytes of pixel data after it.
QByteArray hugeBmpHeaderBytes(int width, int height);

// One image of an icon file and the depth it is stored at: 32 (with alpha), 8 or 4
// (a Format_Indexed8 image whose palette fits).
struct IconImage {
    QImage image;
    int bitsPerPixel;
};
// An icon file holding the images in this order.
QByteArray icoBytes(const std::vector<IconImage>& images);

// A GIF89a (LZW coded by our own encoder) with one frame per image, all Format_Indexed8 of
// one size sharing the first frame's palette. `transparentIndex` (-1 for none) is marked
// transparent in every frame.
QByteArray gifBytes(const std::vector<QImage>& frames, int transparentIndex = -1);

enum class JpegKind { Baseline, Progressive, Grayscale, Cmyk, Ycck };
// A JPEG of the image through libjpeg. For Cmyk the image's red, green and blue become the
// stored (Adobe, inverted) cyan, magenta and yellow, and key runs from 255 (top) to 128
// (bottom), so a reader gives back colour × key / 255: see cmykExpectation. Ycck stores the
// same inks transformed to YCCK.
QByteArray jpegBytes(const QImage& image, JpegKind kind, int quality = 95);
// What a reader gives for jpegBytes(image, JpegKind::Cmyk or Ycck), before the lossy coding.
QImage cmykExpectation(const QImage& image);

// A PNG of the image (alpha kept) through Qt's writer.
QByteArray pngBytes(const QImage& image);
// An 8-bit RGB PNG of one colour, streamed row by row, so that pictures far larger than the
// writer's memory can be made (16384 × 16384 takes a few megabytes).
QByteArray solidPngBytes(int width, int height, QRgb colour);

// The largest difference of one channel between two pictures of one size, compared as
// premultiplied ARGB (so the colour of a fully transparent pixel does not count); -1 when
// their sizes differ.
int largestDifference(const QImage& a, const QImage& b);

// The kinds the fixture program knows, and the bytes of one of them at a size. Throws
// std::invalid_argument for an unknown kind.
std::vector<std::string> fixtureKinds();
QByteArray fixtureBytes(const std::string& kind, int width, int height);

} // namespace glimmer::test
