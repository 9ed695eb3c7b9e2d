/*
 * Makes test pictures and judges the ones the program wrote. Pictures are brought to RGB32 on
 * reading and again before comparing, so file format and pixel layout do not count as differences.
 * The mirror block is built from the source picture alone, which gives differences an independent
 * result to compare with.
 */
#include "tests/changer/PictureChecks.h"

#include "tests/support/TempDir.h"

#include <QFile>
#include <QPainter>
#include <stdexcept>

namespace glimmer::test {
namespace {

// Goes through raw bytes, so the name is decoded by Qt's file name rules.
QString qPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

// Red steps by 7 per column and green by 13 per row, both modulo 256; pixel (2, 1) is (14, 13, 5).
QImage patternPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13) & 0xff, (x + 3 * y) & 0xff));
    }
    return picture;
}

void savePicture(const QImage& picture, const std::string& path) {
    const auto dot = path.find_last_of('.');
    const std::string format = path.substr(dot + 1);
    const char* qtFormat = format == "JPG" || format == "jpg" ? "JPEG" : nullptr;
    // Throws so that a failed setup is not mistaken for a failure of the code under test.
    if (!picture.save(qPath(path), qtFormat ? qtFormat : format.c_str(), 100))
        throw std::runtime_error("cannot save " + path);
}

QImage readPicture(const std::string& path) {
    QImage picture(qPath(path));
    if (picture.isNull())
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool isBottomUp24BitBmp(const std::string& path) {
    const std::string bytes = readBytes(path);
    // The 54 bytes are the 14-byte file header plus the 40-byte info header; this check also keeps
    // the fixed offsets below in range.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return false;
    const auto at32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Little-endian, so the highest byte is taken first.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // A positive height means that rows are stored from the bottom up.
    const bool bottomUp = static_cast<std::int32_t>(at32(22)) > 0;
    const unsigned bits = static_cast<unsigned char>(bytes[28]);
    return bottomUp && bits == 24 && at32(2) == bytes.size();
}

// A 12 x 9 picture gives quadrants of 11 x 7 and a block of 22 x 14.
QImage expectedMirrorBlock(const QImage& picture) {
    const int w = picture.width() - 1;
    const int h = picture.height() - 2;
    const QImage quadrant = picture.copy(0, 0, w, h).convertToFormat(QImage::Format_RGB32);
    // Starts uninitialised; the four quadrants cover it completely.
    QImage block(2 * w, 2 * h, QImage::Format_RGB32);
    QPainter painter(&block);
    painter.drawImage(0, 0, quadrant);
    painter.drawImage(w, 0, quadrant.mirrored(true, false));
    painter.drawImage(0, h, quadrant.mirrored(false, true));
    painter.drawImage(w, h, quadrant.mirrored(true, true));
    painter.end();
    return block;
}

std::string differences(const QImage& actual, const QImage& expected) {
    // Compared first, since the loop below uses actual's size for both pictures.
    if (actual.size() != expected.size()) {
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               ", expected " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height());
    }
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != e.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

} // namespace glimmer::test
