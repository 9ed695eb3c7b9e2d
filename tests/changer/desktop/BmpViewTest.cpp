/*
 * Checks BmpView on bitmaps built byte by byte, on one written by Qt, and on files it has to
 * refuse. A formula gives each pixel a colour from its position, so the expected value is computed
 * again on reading, with no stored picture. The usual path is to build the bytes, write them to a
 * temporary directory, open a view and copy a rectangle out. A refusal shows as an open result
 * that tests false.
 */
#include "changer/desktop/BmpView.h"

#include "tests/support/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

using namespace glimmer;
using glimmer::test::TempDir;
using glimmer::test::writeBytes;

namespace {

// Gives 0x00RRGGBB with the top byte zero, which is the form copyRect's output is compared with.
// For (1, 2), red is 9, green 26 and blue 8, so 0x091a08.
std::uint32_t colourAt(int x, int y) {
    return (std::uint32_t(x * 7 + y) & 0xff) << 16 | (std::uint32_t(y * 13) & 0xff) << 8 |
           (std::uint32_t(x * 3 + 5) & 0xff);
}

void put32(std::string& s, std::uint32_t v) {
    // Lowest byte first, as the bitmap header stores its numbers: 54 becomes 36 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

// A Windows bitmap written by hand: BI_RGB, 24 or 32 bits, rows bottom-up or top-down, the
// fourth byte of a 32-bit pixel set to junk that must not show.
std::string bitmap(int width, int height, int bits, bool topDown, std::uint32_t compression = 0) {
    // Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits, or 15
    // bytes; (120 + 31) / 32 * 4 gives 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::string s = "BM";
    put32(s, static_cast<std::uint32_t>(54 + stride * height));
    put32(s, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(s, 54);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top; the cast keeps its two's complement bits.
    put32(s, static_cast<std::uint32_t>(topDown ? -height : height));
    put16(s, 1);
    put16(s, static_cast<std::uint16_t>(bits));
    put32(s, compression);
    for (int i = 0; i < 5; ++i)
        put32(s, 0);
    for (int row = 0; row < height; ++row) {
        // With height 3 and bottom-up order, the first row written is y = 2.
        const int y = topDown ? row : height - 1 - row;
        std::string line;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colourAt(x, y);
            // Blue goes first, then green and red, which is the byte order of a bitmap pixel.
            line += static_cast<char>(c & 0xff);
            line += static_cast<char>((c >> 8) & 0xff);
            line += static_cast<char>((c >> 16) & 0xff);
            if (bits == 32)
                line += '\x7f';
        }
        line.resize(stride, '\0');
        s += line;
    }
    return s;
}

TEST(BmpView, ReadsPlainLayoutsTopDownWhateverTheFileOrder) {
    const struct {
        int width, height, bits;
        bool topDown;
    } cases[] = {{5, 3, 24, false},
                 {5, 3, 24, true},
                 {6, 4, 32, false},
                 {6, 4, 32, true},
                 {1, 1, 24, false}};
    TempDir dir;
    for (const auto& c : cases) {
        // Each pass rewrites the same file; the view from the pass before has already been
        // destroyed by then.
        const std::string path = dir.file("p.bmp");
        writeBytes(path, bitmap(c.width, c.height, c.bits, c.topDown));
        const auto view = BmpView::open(path);
        ASSERT_TRUE(view) << c.bits << " " << c.topDown;
        EXPECT_EQ(view->width(), c.width);
        EXPECT_EQ(view->height(), c.height);
        // The whole picture, then an inner rectangle into a wider buffer.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width * c.height), 0xdeadbeef);
        // The last argument is the width of the destination in pixels. The buffer starts as
        // 0xdeadbeef, so a pixel left unwritten can't match a colour, whose top byte is zero.
        view->copyRect(0, 0, c.width, c.height, out.data(), static_cast<std::size_t>(c.width));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y * c.width + x)], colourAt(x, y))
                    << x << "," << y << " bits " << c.bits << " top-down " << c.topDown;
        if (c.width > 2 && c.height > 2) {
            // Two rows of eight, of which two pixels each are filled: the second row must begin at
            // index 8, not 2. The picture starts at (1, 1), so a mistaken offset changes the
            // colours.
            std::vector<std::uint32_t> inner(2 * 8, 0);
            view->copyRect(1, 1, 2, 2, inner.data(), 8);
            EXPECT_EQ(inner[0], colourAt(1, 1));
            EXPECT_EQ(inner[1], colourAt(2, 1));
            EXPECT_EQ(inner[8], colourAt(1, 2));
            EXPECT_EQ(inner[9], colourAt(2, 2));
        }
    }
}

TEST(BmpView, AgreesWithTheGeneralLoaderOnAQtWrittenBitmap) {
    TempDir dir;
    QImage image(37, 11, QImage::Format_RGB32);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x)
            image.setPixel(x, y, 0xff000000u | colourAt(x, y));
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("q.bmp")), "BMP"));
    const auto view = BmpView::open(dir.file("q.bmp"));
    ASSERT_TRUE(view);
    std::vector<std::uint32_t> out(37 * 11);
    view->copyRect(0, 0, 37, 11, out.data(), 37);
    // Qt's own reader serves as the reference here. Its pixels carry an opaque alpha byte, which
    // is masked off before comparing.
    const QImage back = QImage(QString::fromStdString(dir.file("q.bmp")));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(out[static_cast<std::size_t>(y * 37 + x)], back.pixel(x, y) & 0xffffffu)
                << x << "," << y;
}

TEST(BmpView, LeavesEveryOtherFileToTheGeneralLoader) {
    TempDir dir;
    std::string shortFile = bitmap(4, 4, 24, false);
    // A 4 by 4 picture of 24 bits takes 54 + 4 * 12 = 102 bytes, so the file is 101 long while its
    // header still promises 102.
    shortFile.resize(shortFile.size() - 1);
    std::string eightBit = bitmap(4, 4, 24, false);
    // Offset 28 is the low byte of the bits-per-pixel field: 14 bytes of file header, then 14 of
    // the info header.
    eightBit[28] = 8;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", shortFile},
        {"run-length", bitmap(4, 4, 24, false, 1)},
        {"bit fields", bitmap(4, 4, 32, false, 3)},
        {"8 bits", eightBit},
        {"not a bitmap", std::string(80, 'x')},
        {"header only", bitmap(4, 4, 24, false).substr(0, 30)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        writeBytes(dir.file("x.bmp"), c.bytes);
        EXPECT_FALSE(BmpView::open(dir.file("x.bmp"))) << c.what;
    }
    // A path that can't be read as a file, missing or a directory, must also give an empty result
    // and not throw.
    EXPECT_FALSE(BmpView::open(dir.file("missing.bmp")));
    EXPECT_FALSE(BmpView::open(dir.path()));
}

} // namespace
