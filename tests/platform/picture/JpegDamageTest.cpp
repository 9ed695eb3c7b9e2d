#include "platform/failure/Failure.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

// The JPEG decoder's own paths: colour transforms Qt's reader never saw in the other tests,
// damage inside the coded data, and silence while the library warns.
namespace glimmer {
namespace {

using namespace test;

constexpr int W = 53;
constexpr int H = 41;

TEST(LoadJpeg, InksTransformedToYcckComeOutAsStoredCmyk) {
    TempDir dir;
    const QImage colour = colourPattern(W, H);
    writeBytes(dir.file("ycck.jpg"), jpegBytes(colour, JpegKind::Ycck).toStdString());
    const QImage loaded = imageOf(loadPicture(dir.file("ycck.jpg")));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    const int difference = largestDifference(loaded, cmykExpectation(colour));
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, 10);
}

// A marker that has no place in the data, written over the coded data at 60 %.
QByteArray withStrayMarker(QByteArray bytes) {
    const qsizetype at = bytes.size() * 6 / 10;
    bytes[at] = char(0xff);
    bytes[at + 1] = char(0x5a);
    return bytes;
}

// A baseline picture is decoded as it is read: the rows before the damage stay and the rest
// comes out grey, as for a cut file. A progressive one is read whole before its first row,
// so the damage leaves no picture.
TEST(LoadJpeg, StrayMarkerKeepsTheBaselineRowsBeforeItAndRefusesProgressive) {
    TempDir dir;
    const QImage colour = colourPattern(128, 96);
    writeBytes(dir.file("baseline.jpg"),
               withStrayMarker(jpegBytes(colour, JpegKind::Baseline)).toStdString());
    writeBytes(dir.file("progressive.jpg"),
               withStrayMarker(jpegBytes(colour, JpegKind::Progressive)).toStdString());

    const QImage loaded = imageOf(loadPicture(dir.file("baseline.jpg")));
    ASSERT_EQ(loaded.size(), colour.size());
    EXPECT_EQ(loaded, imageOf(loadPicture(dir.file("baseline.jpg"))));
    const int w = loaded.width();
    EXPECT_LE(largestDifference(loaded.copy(0, 0, w, 8), opaque(colour.copy(0, 0, w, 8))), 8);
    QImage grey(w, 1, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    EXPECT_LE(largestDifference(loaded.copy(0, loaded.height() - 1, w, 1), grey), 8);

    EXPECT_EQ(failureOf([&] { (void)(loadPicture(dir.file("progressive.jpg"))); }),
              Failure::InvalidPicture);
}

// The library reports cut and corrupt data through a message hook that prints by default.
TEST(LoadJpeg, DamagedPicturesWriteNothingToStderr) {
    TempDir dir;
    const QByteArray baseline = jpegBytes(colourPattern(64, 48), JpegKind::Baseline);
    writeBytes(dir.file("cut.jpg"), baseline.left(baseline.size() / 2).toStdString());
    writeBytes(dir.file("stray.jpg"), withStrayMarker(baseline).toStdString());
    writeBytes(dir.file("header.jpg"), baseline.left(200).toStdString());

    std::fflush(stderr);
    const int saved = ::dup(2);
    const std::string errors = dir.file("stderr.txt");
    std::FILE* sink = std::fopen(errors.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    ::dup2(::fileno(sink), 2);
    for (const char* name : {"cut.jpg", "stray.jpg", "header.jpg"})
        (void)failureOf([&] { (void)(loadPicture(dir.file(name))); });
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(sink);
    EXPECT_EQ(readBytes(errors), "");
}

} // namespace
} // namespace glimmer
