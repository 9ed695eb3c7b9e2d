#pragma once

#include "tests/support/FailureOf.h"

#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

namespace glimmer::test {

inline QImage opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Readers of the field, held beside the loader: ImageMagick's convert, and Debian's Pillow
// (for Debian's own python3), which reads the EXIF of PNG and WebP that ImageMagick 6 does
// not, and GIF files without a colour table.
enum class IndependentReader { ImageMagick, Pillow };

inline bool succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool independentReaderRuns(IndependentReader reader) {
    return reader == IndependentReader::ImageMagick
               ? succeeds("convert -version")
               : succeeds("/usr/bin/python3 -c 'from PIL import Image, ImageOps, WebPImagePlugin'");
}

// The first frame or page of `path` as the reader shows it, opaque, through a PPM file at
// `out`; turned by its orientation where `turned`. Null when the reader fails.
inline QImage independentView(IndependentReader reader, const std::string& path,
                              const std::string& out, bool turned) {
    const std::string command =
        reader == IndependentReader::ImageMagick
            ? "convert '" + path + "[0]'" + (turned ? " -auto-orient" : "") + " -depth 8 ppm:'" +
                  out + "'"
            : "/usr/bin/python3 -c 'import sys; from PIL import Image, ImageOps; "
              "image = Image.open(sys.argv[1]); " +
                  std::string(turned ? "image = ImageOps.exif_transpose(image); " : "") +
                  "image.convert(\"RGB\").save(sys.argv[2], \"PPM\")' '" + path + "' '" + out + "'";
    if (!succeeds(command))
        return {};
    return QImage(QString::fromStdString(out), "PPM");
}

} // namespace glimmer::test
