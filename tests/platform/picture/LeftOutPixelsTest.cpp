#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

// Bitmaps may leave pixels out: run-length escapes skip them and a cut file lacks them.
// Qt leaves those pixels as the allocation had them, so these pictures must come out the
// same on every load and show palette entry 0 (opaque black without a palette) there. The
// sanitizer fills fresh allocations with a non-zero byte, so left-over memory shows.
namespace glimmer {
namespace {

using namespace test;

constexpr int W = 37;
constexpr int H = 23;

QImage loadTwice(const std::string& path) {
    const QImage first = imageOf(loadPicture(path));
    const QImage second = imageOf(loadPicture(path));
    EXPECT_EQ(first, second);
    return first;
}

TEST(LoadPicture, SkippedRunLengthPixelsShowPaletteEntryZero) {
    TempDir dir;
    for (const int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        const QImage holed = holedPalettePattern(W, H, 1 << bits);
        writeBytes(dir.file("skips.rle"), rleBytes(holed, bits, true).toStdString());
        const QImage loaded = loadTwice(dir.file("skips.rle"));
        EXPECT_EQ(largestDifference(loaded, opaque(holed)), 0);
        EXPECT_EQ(loaded.pixel(0, 0),
                  palettePattern(1, 1, 2).color(0)); // the top rows are left out
    }
}

// Bottom-up files: a cut leaves the top rows out.
TEST(LoadPicture, CutBitmapsFillTheMissingRows) {
    TempDir dir;
    struct Case {
        const char* what;
        QImage image;
        int bits;
        bool runLength;
    };
    const Case cases[] = {
        {"true colour", colourPattern(W, H), 24, false},
        {"palette", palettePattern(W, H, 256), 8, false},
        {"RLE8", palettePattern(W, H, 256), 8, true},
        {"RLE4", palettePattern(W, H, 16), 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.runLength ? rleBytes(c.image, c.bits) : bmpBytes(c.image, c.bits);
        bytes.truncate(bytes.size() * 6 / 10);
        writeBytes(dir.file("cut.bmp"), bytes.toStdString());
        const QImage loaded = loadTwice(dir.file("cut.bmp"));
        ASSERT_EQ(loaded.size(), QSize(W, H));
        EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
        const QImage expected = opaque(c.image);
        const QRgb missing = c.bits == 24 ? qRgb(0, 0, 0) : c.image.color(0);
        for (int x = 0; x < W; ++x) {
            EXPECT_EQ(loaded.pixel(x, H - 1), expected.pixel(x, H - 1)) << "bottom row, x " << x;
            EXPECT_EQ(loaded.pixel(x, 0), missing) << "top row, x " << x;
        }
    }
}

TEST(LoadPicture, CutTrueColourBitmapIsExactRowByRow) {
    TempDir dir;
    const QImage image = colourPattern(W, H);
    const int stride = (W * 3 + 3) / 4 * 4;
    const int present = 9;
    writeBytes(dir.file("rows.bmp"), bmpBytes(image, 24).left(54 + stride * present).toStdString());
    QImage expected = image.copy();
    for (int y = 0; y < H - present; ++y)
        for (int x = 0; x < W; ++x)
            expected.setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_EQ(largestDifference(loadTwice(dir.file("rows.bmp")), expected), 0);
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

// Other cut pictures that still load: the decoders fill what is missing themselves (grey
// for JPEG, black for GIF), and must do so the same way on every load.
TEST(LoadPicture, CutPhotosAndAnimationsFillTheRestTheSameEveryTime) {
    TempDir dir;
    const QImage colour = colourPattern(128, 96);
    const QImage indexed = palettePattern(128, 96, 256);
    struct Case {
        const char* what;
        QByteArray bytes;
        QImage expectedTop;
        QRgb missing;
        int tolerance;
    };
    const Case cases[] = {
        {"JPEG", jpegBytes(colour, JpegKind::Baseline), colour, qRgb(128, 128, 128), 8},
        {"GIF", gifBytes({indexed}), opaque(indexed), qRgb(0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("cut"), c.bytes.left(c.bytes.size() * 6 / 10).toStdString());
        const QImage loaded = loadTwice(dir.file("cut"));
        ASSERT_EQ(loaded.size(), c.expectedTop.size());
        const int w = loaded.width();
        EXPECT_LE(largestDifference(loaded.copy(0, 0, w, 1), c.expectedTop.copy(0, 0, w, 1)),
                  c.tolerance);
        QImage expectedBottom(w, 1, QImage::Format_ARGB32);
        expectedBottom.fill(c.missing);
        EXPECT_LE(largestDifference(loaded.copy(0, loaded.height() - 1, w, 1), expectedBottom),
                  c.tolerance);
    }
}

} // namespace
} // namespace glimmer
