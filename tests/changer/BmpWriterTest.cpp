/*
 * Checks the bitmap writer by reading back the files it leaves. saveBmp takes the normal path:
 * fill the writer's row buffer, put the row, repeat from the bottom row up, then commit. The tests
 * compare header fields and raw bytes, colours after blending, and pixels from several source
 * formats. The last one breaks off at different stages and expects the former file to survive.
 */
#include "changer/BmpWriter.h"
#include "changer/BgrRow.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureImage.h"
#include "tests/fixtures/PictureChecks.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Turns a thrown Failure into its number, with 0 for a step that succeeds. Other exceptions pass
// through and fail the test.
int failureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

// A whole picture through the writer, as frmPics writes its surfaces.
void saveBmp(const Picture& picture, const std::string& path) {
    BmpWriter writer(path, picture.width, picture.height);
    // The writer takes rows in file order, and a bottom-up bitmap starts with the last row of the
    // picture.
    for (int y = picture.height - 1; y >= 0; --y) {
        toBgrRow(picture, y, 0, picture.width, writer.row());
        writer.putRow();
    }
    writer.commit();
}

// Reads a little-endian number from the highest byte down: 36 00 00 00 in hex gives 54. The cast
// keeps bytes from 0x80 up from being sign-extended.
std::uint32_t at32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(BmpWriter, WritesBottomUpRowsPaddedToFourBytes) {
    TempDir dir;
    // 3 pixels wide: 9 bytes of pixels, padded to 12.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    picture.setPixel(1, 0, qRgb(4, 5, 6));
    picture.setPixel(2, 0, qRgb(7, 8, 9));
    picture.setPixel(0, 1, qRgb(10, 11, 12));
    picture.setPixel(1, 1, qRgb(13, 14, 15));
    picture.setPixel(2, 1, qRgb(16, 17, 18));
    saveBmp(pictureOf(picture), dir.file("p.bmp"));
    const std::string bytes = readBytes(dir.file("p.bmp"));
    // A 14-byte file header and a 40-byte info header, then two rows of 12: 78 bytes.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(at32(bytes, 2), bytes.size());
    EXPECT_EQ(at32(bytes, 10), 54u);
    EXPECT_EQ(at32(bytes, 18), 3u);
    // A positive height marks the rows as bottom-up.
    EXPECT_EQ(at32(bytes, 22), 2u);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(at32(bytes, 30), 0u);
    // Pixels per metre: 96 / 0.0254 is 3779.5, rounded up.
    EXPECT_EQ(at32(bytes, 38), 3780u); // 96 DPI
    // The bottom row comes first, blue-green-red, then three zero bytes.
    const std::string bottom("\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10\0\0\0", 12);
    const std::string top("\x03\x02\x01\x06\x05\x04\x09\x08\x07\0\0\0", 12);
    EXPECT_EQ(bytes.substr(54, 12), bottom);
    EXPECT_EQ(bytes.substr(66, 12), top);
}

TEST(BmpWriter, CompositesAlphaOntoWhite) {
    TempDir dir;
    struct Case {
        QImage::Format format;
        QColor colour;
        QRgb expected;
    };
    // Over white, a channel becomes colour * a + 255 * (1 - a). Red at alpha 128 leaves 127 in
    // green and blue, and black at alpha 51 gives 204. Full transparency must give white whatever
    // colour lies beneath.
    const Case cases[] = {
        {QImage::Format_ARGB32, QColor(255, 0, 0, 128), qRgb(255, 127, 127)},
        {QImage::Format_ARGB32, QColor(0, 0, 0, 0), qRgb(255, 255, 255)},
        {QImage::Format_ARGB32, QColor(0, 100, 200, 255), qRgb(0, 100, 200)},
        {QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 255, 64), qRgb(191, 191, 255)},
        {QImage::Format_RGBA8888, QColor(0, 0, 0, 51), qRgb(204, 204, 204)},
    };
    for (const auto& c : cases) {
        QImage picture(4, 3, c.format);
        picture.fill(c.colour);
        // The name is reused, so later cases also replace an existing file.
        saveBmp(pictureOf(picture), dir.file("a.bmp"));
        const QImage back = test::readPicture(dir.file("a.bmp"));
        const QRgb got = back.pixel(2, 1);
        // One step of difference is allowed for rounding in the blend.
        EXPECT_LE(std::abs(qRed(got) - qRed(c.expected)), 1) << c.colour.name().toStdString();
        EXPECT_LE(std::abs(qGreen(got) - qGreen(c.expected)), 1) << c.colour.name().toStdString();
        EXPECT_LE(std::abs(qBlue(got) - qBlue(c.expected)), 1) << c.colour.name().toStdString();
    }
}

TEST(BmpWriter, EveryPixelFormatComesOutAsThePicture) {
    TempDir dir;
    // 13 pixels make 39 bytes, so these rows need one byte of padding.
    const QImage rgb = test::patternPicture(13, 7);
    QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QImage formats[] = {
        rgb,
        rgb.convertToFormat(QImage::Format_RGB888),
        rgb.convertToFormat(QImage::Format_BGR888),
        rgb.convertToFormat(QImage::Format_Grayscale8),
        rgb.convertToFormat(QImage::Format_RGB16),
        rgb.convertToFormat(QImage::Format_Mono),
        indexed,
    };
    for (const QImage& picture : formats) {
        saveBmp(pictureOf(picture), dir.file("f.bmp"));
        EXPECT_TRUE(test::isBottomUp24BitBmp(dir.file("f.bmp")));
        // The expected picture is converted from the same source, so colours already lost to RGB16
        // or Mono do not count as differences.
        EXPECT_EQ(test::differences(test::readPicture(dir.file("f.bmp")),
                                    picture.convertToFormat(QImage::Format_RGB32)),
                  "")
            << "format " << picture.format();
    }
}

TEST(BmpWriter, FailuresKeepTheOldFile) {
    TempDir dir;
    const std::string target = dir.file("old.bmp");
    writeBytes(target, "old");
    EXPECT_EQ(failureOf([&] { BmpWriter(target, 0, 5); }), Failure::InvalidCall);
    // 40000 rows of 120000 bytes make 4.8 billion, more than the 32-bit size field of a BMP can
    // hold.
    EXPECT_EQ(failureOf([&] { BmpWriter(target, 40000, 40000); }), Failure::Overflow);
    EXPECT_EQ(failureOf([&] {
                  BmpWriter writer(target, 2, 2);
                  writer.putRow();
                  writer.commit(); // a row is missing
              }),
              Failure::InvalidCall);
    // All rows are in, yet without a commit the target must stay as it was.
    EXPECT_EQ(failureOf([&] {
                  BmpWriter writer(target, 2, 1);
                  writer.putRow();
                  throw Failure::of(Failure::DiskFull); // given up before the commit
              }),
              Failure::DiskFull);
    // Checked after all four attempts on this path, so none of them may have touched it.
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(failureOf([&] { BmpWriter(dir.file("no/such/folder/x.bmp"), 2, 2); }),
              Failure::PathNotFound);
    // Nothing but the old file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // A leftover temporary file or a newly made folder would raise the count.
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace glimmer
