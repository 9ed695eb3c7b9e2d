#pragma once

#include <QByteArray>
#include <QSize>

namespace glimmer {

// The Qt reader name ("bmp", "ico", "gif", "jpeg", "png") of the format the first bytes
// show, or nullptr. Only the formats the loader promises are named, so that no other
// installed plugin gets to read text as a picture; never the file name: ".rle" files are
// bitmaps, and pictures are often saved under the wrong extension.
const char* pictureFormat(const QByteArray& bytes);

// The width and height a bitmap, PNG, GIF or JPEG header claims, read without decoding;
// an invalid size when the bytes hold no such header. The claim may be a lie: it tells how
// large a picture would be, not that the file holds one.
QSize claimedPictureSize(const QByteArray& bytes);

} // namespace glimmer
