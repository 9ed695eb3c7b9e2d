/*
 * Encodes generated patterns as bitmap, icon, GIF, JPEG and PNG files and checks that loadPicture
 * returns the expected pixels, size and pixel format. formatCases pairs the encoded bytes with the
 * picture they should give, and one test loops over that table. The other tests cover alpha
 * values, a file name that is not text, the empty name and a very large picture.
 */
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

using namespace test;

// At 24 bits a row of 37 takes 111 bytes and is padded to 112; at 1 bit its fifth byte holds only
// 5 pixels.
constexpr int W = 37; // odd sizes: padded rows, partial bytes, partial JPEG blocks
constexpr int H = 23;

struct FormatCase {
    const char* fileName; // the extension often lies: the content decides
    QByteArray bytes;
    QImage expected;
    int tolerance;
    QImage::Format format;
};

// The image is taken by value, so changing its palette leaves the caller's copy alone. Pixels of
// that index become 0x00000000, transparent black.
QImage withTransparentIndex(QImage indexed, int index) {
    indexed.setColor(index, qRgba(0, 0, 0, 0));
    return indexed.convertToFormat(QImage::Format_ARGB32);
}

// The fixture stores qGray of each pixel (Qt's own conversion weighs differently).
QImage grey(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // qGray weighs (11 r + 16 g + 5 b) / 32 in whole numbers, so pure red, 255, gives 87.
            const int g = qGray(out.pixel(x, y));
            out.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return out;
}

std::vector<FormatCase> formatCases() {
    const QImage colour = colourPattern(W, H);
    const QImage p256 = palettePattern(W, H, 256), p16 = palettePattern(W, H, 16);
    const QImage p2 = palettePattern(W, H, 2);
    const QImage holes256 = holedPalettePattern(W, H, 256), holes16 = holedPalettePattern(W, H, 16);
    // That is 60,000 pixels, against the 4096 codes a GIF table can hold.
    const QImage big = palettePattern(300, 200, 256); // fills the LZW table: codes restart
    const auto rgb = QImage::Format_RGB32, argb = QImage::Format_ARGB32;
    // Some names mislead on purpose: palette4.jpg is a bitmap and skips4 has no extension. Icons
    // are expected as ARGB32 even when opaque, as palette.ico is, while other opaque pictures come
    // out as RGB32. Exact codings allow no difference; the JPEG rows allow 4 to 10.
    return {
        {"true-colour.bmp", bmpBytes(colour, 24), colour, 0, rgb},
        {"palette8.dib", bmpBytes(p256, 8), opaque(p256), 0, rgb},
        {"palette4.jpg", bmpBytes(p16, 4), opaque(p16), 0, rgb},
        {"mono.bmp", bmpBytes(p2, 1), opaque(p2), 0, rgb},
        {"runs8.rle", rleBytes(p256, 8), opaque(p256), 0, rgb},
        {"runs4.rle", rleBytes(p16, 4), opaque(p16), 0, rgb},
        {"skips8.bmp", rleBytes(holes256, 8, true), opaque(holes256), 0, rgb},
        {"skips4", rleBytes(holes16, 4, true), opaque(holes16), 0, rgb},
        {"alpha.ico", icoBytes({{alphaPattern(32, 32), 32}}), alphaPattern(32, 32), 1, argb},
        {"palette.ico", icoBytes({{palettePattern(32, 32, 16), 4}}),
         opaque(palettePattern(32, 32, 16)), 0, argb},
        {"frames.gif", gifBytes({p256, p256.mirrored(true, false)}), opaque(p256), 0, rgb},
        {"transparent.gif", gifBytes({p256, p256.mirrored(false, true)}, 5),
         withTransparentIndex(p256, 5), 0, argb},
        {"long.gif", gifBytes({big}), opaque(big), 0, rgb},
        {"baseline.jpg", jpegBytes(colour, JpegKind::Baseline), colour, 8, rgb},
        {"progressive.jpeg", jpegBytes(colour, JpegKind::Progressive), colour, 8, rgb},
        {"grey.jpg", jpegBytes(colour, JpegKind::Grayscale), grey(colour), 4, rgb},
        {"cmyk.jpg", jpegBytes(colour, JpegKind::Cmyk), cmykExpectation(colour), 10, rgb},
        {"opaque.png", pngBytes(colour), colour, 0, rgb},
        {"alpha.png", pngBytes(alphaPattern(W, H)), alphaPattern(W, H), 0, argb},
        {"palette.png", pngBytes(p16), opaque(p16), 0, rgb},
    };
}

TEST(LoadPicture, ReadsEveryFormatFromItsContent) {
    TempDir dir;
    for (const auto& c : formatCases()) {
        SCOPED_TRACE(c.fileName);
        writeBytes(dir.file(c.fileName), c.bytes.toStdString());
        const QImage loaded = imageOf(loadPicture(dir.file(c.fileName)));
        EXPECT_EQ(loaded.format(), c.format);
        EXPECT_EQ(loaded.size(), c.expected.size());
        const int difference = largestDifference(loaded, c.expected);
        // Without this bound a negative result would pass the tolerance check below.
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.tolerance);
    }
}

TEST(LoadPicture, KeepsTransparency) {
    TempDir dir;
    writeBytes(dir.file("a.png"), pngBytes(alphaPattern(W, H)).toStdString());
    const QImage loaded = imageOf(loadPicture(dir.file("a.png")));
    ASSERT_TRUE(loaded.hasAlphaChannel());
    EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 0);
    // The alpha is the top byte of the pixel, so the shift yields the source's own value at the
    // middle column, 18.
    EXPECT_EQ(qAlpha(loaded.pixel(W / 2, 0)), alphaPattern(W, H).pixel(W / 2, 0) >> 24);
    EXPECT_EQ(qAlpha(loaded.pixel(W - 1, 0)), 255);
}

TEST(LoadPicture, PathsAreBytes) {
    TempDir dir;
    // A detour through QString would replace the invalid bytes, and the loader would then look for
    // a file of another name.
    const std::string name = dir.file("\xff\xfe caf\xe9 \xc3\xa9.bmp"); // not valid UTF-8
    writeBytes(name, bmpBytes(colourPattern(W, H), 24).toStdString());
    EXPECT_EQ(largestDifference(imageOf(loadPicture(name)), colourPattern(W, H)), 0);
}

TEST(LoadPicture, EmptyNameGivesTheEmptyPicture) {
    // Starts as a real 1 × 1 image, so the null check below proves that the load ran and assigned
    // its result.
    QImage loaded(1, 1, QImage::Format_RGB32);
    EXPECT_EQ(failureOf([&] { loaded = imageOf(loadPicture("")); }), 0);
    EXPECT_TRUE(loaded.isNull());
}

// Qt's default allocation limit (128 MB) refuses this one: 1 GB as RGB32.
TEST(LoadPicture, LoadsAPictureOf16384Square) {
    TempDir dir;
    const QRgb colour = qRgb(40, 90, 160);
    writeBytes(dir.file("huge.png"), solidPngBytes(16384, 16384, colour).toStdString());
    const QImage loaded = imageOf(loadPicture(dir.file("huge.png")));
    ASSERT_EQ(loaded.size(), QSize(16384, 16384));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    // A full picture to compare with would take another gigabyte, so three corners and a point
    // near the middle are sampled.
    for (const QPoint at :
         {QPoint(0, 0), QPoint(16383, 0), QPoint(8191, 8192), QPoint(16383, 16383)})
        EXPECT_EQ(loaded.pixel(at), colour) << at.x() << "," << at.y();
}

} // namespace
} // namespace glimmer
