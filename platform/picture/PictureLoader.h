#pragma once

#include "platform/bitmap/Picture.h"

#include <functional>
#include <string>

namespace glimmer {

// What a caller makes of a picture of the size its header claims, asked before any pixel
// is decoded. SizeOnly is for a caller whose own next step must fail on that size: the
// picture then comes back with its size and no pixels. The check may throw a Failure.
enum class PictureUse { Decode, SizeOnly };
using PictureSizeCheck = std::function<PictureUse(int width, int height)>;

// Loads a picture file: Windows bitmaps (uncompressed, bit fields, RLE8, RLE4) and icons (the
// 32 × 32 image, else the largest; the deepest among equals) through our bitmap decoder
// (BitmapDecoder.h), GIF (first frame), JPEG (baseline,
// progressive, greyscale, CMYK, YCCK), PNG, WebP (first frame), TIFF (first page), HEIC and
// AVIF (the primary image), and Windows metafiles. The format comes from the file's first
// bytes, never from its name. An empty path gives the empty picture and no failure.
//
// Transparency is kept (`hasAlpha`); the surfaces composite it onto white. Pixels a bitmap
// leaves out (run-length skips, a cut file) are palette entry 0, or opaque black without a
// palette.
//
// The size is decided before decoding: after the caller's check, a picture to decode that
// does not fit in the memory available to this process (MemAvailable, RLIMIT_AS and RLIMIT_DATA) is
// failure 7 with no more than its header read.
//
// Failures: 53 missing file, 76 a folder of the path missing, 75 unreadable, a folder or a
// device, 481 bytes that are no picture we read (text, an empty file, a damaged header), 7
// a picture too large for memory or for its decoder (over 16384 pixels on a side for a
// bitmap), or a file larger than largestPictureFile.
Picture loadPicture(const std::string& path, const PictureSizeCheck& check = {});

} // namespace glimmer
