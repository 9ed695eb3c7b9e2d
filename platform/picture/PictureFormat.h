#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace glimmer {

enum class PictureFormat { None, Bitmap, Icon, Gif, Jpeg, Png, Webp, Tiff, Heif, Metafile };

using PictureBytes = std::span<const unsigned char>;

// The format the first bytes show, or None. Only the formats the loader promises are named,
// so nothing else gets to read text as a picture; never the file name: ".rle" files are
// bitmaps, and pictures are often saved under the wrong extension.
PictureFormat pictureFormat(PictureBytes bytes);

struct ClaimedSize {
    int width, height;
};

// The width and height a bitmap, PNG, GIF or JPEG header claims, read without decoding;
// nothing when the bytes hold no such header. The claim may be a lie: it tells how large a
// picture would be, not that the file holds one.
std::optional<ClaimedSize> claimedPictureSize(PictureBytes bytes);

} // namespace glimmer
