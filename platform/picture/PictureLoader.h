#pragma once

#include <QImage>
#include <string>

namespace glimmer {

// Loads a picture file: Windows bitmaps (uncompressed, bit fields, RLE8, RLE4) and icons (the
// 32 × 32 image, else the largest; the deepest among equals) through our bitmap decoder
// (BitmapDecoder.h), GIF (first frame), JPEG (baseline, progressive, greyscale, CMYK, YCCK),
// PNG and Windows metafiles. The format comes from the file's first bytes, never from its
// name. An empty path gives a null image (the empty
// picture) and no failure.
//
// The image is Format_RGB32 for an opaque picture and Format_ARGB32 (not premultiplied)
// for one with transparency, which is kept; the surfaces composite it onto white. A JPEG or
// PNG is decoded straight into that format: the result is the only decoded copy, so callers
// should read it in place rather than convert it. Pixels a bitmap leaves out (run-length
// skips, a cut file) are palette entry 0, or opaque black without a palette.
//
// Failures: 53 missing file, 76 a folder of the path missing, 75 unreadable or a folder,
// 481 bytes that are no picture we read (text, an empty file, a damaged header), 7 a picture
// too large for memory or for the bitmap reader (over 16384 pixels on a side).
QImage loadPicture(const std::string& path);

} // namespace glimmer
