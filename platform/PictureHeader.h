#pragma once

#include <QByteArray>
#include <QSize>

namespace glimmer {

// The width and height a bitmap, PNG, GIF or JPEG header claims, read without decoding;
// an invalid size when the bytes hold no such header. The claim may be a lie: it tells how
// large a picture would be, not that the file holds one.
QSize claimedPictureSize(const QByteArray& bytes);

} // namespace glimmer
