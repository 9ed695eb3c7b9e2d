#pragma once

#include <QImage>
#include <string>

namespace glimmer {

// Loads a picture file: Windows bitmaps (also RLE, whatever the extension), icons, GIF
// (first frame), JPEG, PNG and Windows metafiles. An empty path gives a null image (the
// empty picture). Failures: 53, 76, 75 for missing or unreadable files, 481 for bytes that
// are no known picture, 7 when it does not fit in memory. The image is in whatever format
// decoding gave; transparent parts keep their alpha (the surfaces composite onto white).
QImage loadPicture(const std::string& path);

} // namespace glimmer
