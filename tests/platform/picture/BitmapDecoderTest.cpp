/*
 * Checks the bitmap and icon decoder by building files in memory, decoding them and comparing the
 * result pixel by pixel with values worked out independently in the test. A typical case fills a
 * BitmapSpec, packs pixel values into rows with storedRows, turns the spec into file bytes and
 * passes them to decodeFile. Icon cases add a 1-bit mask after the pixels and wrap the result in a
 * directory. Bad input is judged by the failure number that failureOf reports, with 0 standing for
 * no failure. The last two tests leave this pattern: one replays stored fuzzer inputs from the
 * source tree, the other goes through a file on disk and the picture loader.
 */
#include "platform/bitmap/BitmapDecoder.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/BitmapFixtures.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using namespace test;

// The span borrows the array's memory, so the QByteArray must outlive it and stay unmodified
// meanwhile.
std::span<const unsigned char> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())};
}

// The callback takes the bytes of a nested image and returns its picture. Here it throws, so an
// input that gets as far as calling it fails with InvalidPicture.
Picture decodeFile(const QByteArray& file) {
    return decodeBitmap(bytesOf(file), [](std::span<const unsigned char>) -> Picture {
        throw Failure::of(Failure::InvalidPicture);
    });
}

// A level of `bits` bits widened to 0..255 the way a reader should: to the nearest of 256.
std::uint32_t widened(std::uint32_t level, int bits) {
    // Rounding differs from a plain shift even at low levels: level 3 of 5 bits is 3 * 255 / 31 =
    // 24.7, so 25, where shifting left by 3 gives 24. `bits` must be at least 1, or the divisor is
    // zero; callers check for a missing alpha channel first.
    return std::uint32_t(std::lround(level * 255.0 / double((1ull << bits) - 1)));
}

// Nothing is masked here, so each component must already be within 0..255 or it spills into the
// one above it.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// The mask of `width` bits from bit `shift` up.
std::uint32_t maskOf(int width, int shift) {
    // Worked in 64 bits so that a width of 32 would not overflow the shift. maskOf(5, 10) is 31 <<
    // 10 = 0x7c00, and a width of 0 gives an empty mask.
    return std::uint32_t(((1ull << width) - 1) << shift);
}

// `bits` is the size of the whole pixel, and the widths may add up to less than that. An alpha
// width of 0 means the layout has no alpha, so the decoded picture must be opaque.
struct FieldCase {
    const char* what;
    int bits;
    int headerSize;
    int compression;
    std::array<int, 4> widths; // red, green, blue, alpha
};

// One channel layout, each channel's mask above the next; every level of the widest channel
// appears across the row, the others cycle through theirs.
TEST(BitmapDecoder, BitFieldsOfEveryWidthScaleToTheFullRange) {
    const FieldCase cases[] = {
        {"5-5-5 without fields", 16, 40, 0, {5, 5, 5, 0}},
        {"5-6-5", 16, 40, 3, {5, 6, 5, 0}},
        {"A1R5G5B5, 56-byte header", 16, 56, 3, {5, 5, 5, 1}},
        {"A1R5G5B5, alpha fields", 16, 40, 6, {5, 5, 5, 1}},
        {"4-7-4 (a 7-bit green)", 16, 40, 3, {4, 7, 4, 0}},
        {"1-bit to 3-bit channels", 16, 40, 3, {1, 2, 3, 0}},
        {"8-bit channels, 52-byte header", 32, 52, 3, {8, 8, 8, 0}},
        {"10-10-10-2", 32, 56, 3, {10, 10, 10, 2}},
        {"11-11-10", 32, 40, 3, {11, 11, 10, 0}},
        {"A8R8G8B8 in a V5 header", 32, 124, 3, {8, 8, 8, 8}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [rw, gw, bw, aw] = c.widths;
        // Blue sits at the bottom, then green, red and alpha. For 5-6-5 the shifts are 0, 5 and
        // 11, which gives the masks 0x001f, 0x07e0 and 0xf800.
        const int blueShift = 0, greenShift = bw, redShift = bw + gw, alphaShift = bw + gw + rw;
        BitmapSpec spec;
        spec.headerSize = c.headerSize;
        spec.bits = c.bits;
        spec.compression = c.compression;
        spec.masks = {maskOf(rw, redShift), maskOf(gw, greenShift), maskOf(bw, blueShift),
                      aw ? maskOf(aw, alphaShift) : 0};
        // Alpha is left out of the maximum. The row is as long as the widest colour channel has
        // levels: 128 pixels for 4-7-4, and 2048 for 11-11-10, which is exactly the cap.
        const int widest = std::max({rw, gw, bw});
        spec.width = std::min(1 << widest, 2048);
        spec.height = 2;
        const auto level = [](int x, int width) { return std::uint32_t(x) % (1u << width); };
        // The multipliers 3 and 5 are odd, so they share no factor with a power of two and each
        // channel still visits all its levels along the row, but in a different order from red.
        // That makes swapped channels show up. Adding y to green and alpha makes the two rows
        // differ, so a swapped row order shows up too.
        spec.data = storedRows(spec.width, 2, c.bits, [&](int x, int y) {
            const std::uint32_t a = aw ? level(x + y, aw) << alphaShift : 0;
            return level(x, rw) << redShift | level(x * 3 + y, gw) << greenShift |
                   level(x * 5, bw) << blueShift | a;
        });
        const Picture picture = decodeFile(bitmapFileBytes(spec));
        // The size checks are fatal because the loops below index the picture by the spec's size
        // and must not run on a smaller one.
        ASSERT_EQ(picture.width, spec.width);
        ASSERT_EQ(picture.height, 2);
        EXPECT_EQ(picture.hasAlpha, aw != 0);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < spec.width; ++x) {
                // Repeats the level formulas used to fill the data, then widens each level.
                // Without an alpha channel the expected alpha is 255.
                const std::uint32_t expected =
                    argb(aw ? widened(level(x + y, aw), aw) : 255, widened(level(x, rw), rw),
                         widened(level(x * 3 + y, gw), gw), widened(level(x * 5, bw), bw));
                ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

// White in every 16-bit layout is white, not (248, 248, 248).
TEST(BitmapDecoder, SixteenBitWhiteIsWhite) {
    BitmapSpec spec;
    spec.bits = 16;
    spec.width = 3;
    // 0x7fff sets fifteen bits, so red, green and blue are each at level 31. Widening by a shift
    // alone would stop at 31 << 3 = 248.
    spec.data = storedRows(3, 1, 16, [](int, int) { return 0x7fffu; });
    EXPECT_EQ(decodeFile(bitmapFileBytes(spec)).pixel(2, 0), 0xffffffffu);
    // The second layout declares its own masks. Green now has six bits and a top level of 63, so
    // it needs a different scale from red and blue to reach 255.
    spec.compression = 3;
    spec.masks = {0xf800, 0x07e0, 0x001f, 0};
    spec.data = storedRows(3, 1, 16, [](int, int) { return 0xffffu; });
    EXPECT_EQ(decodeFile(bitmapFileBytes(spec)).pixel(0, 0), 0xffffffffu);
}

// Products outside 0..255 are fine because qRgb keeps the low eight bits of each component: red
// for entry 26 is 265, stored as 9. The first eight entries, the ones the header test indexes, are
// distinct and none is black, so a real entry can't be mistaken for the black of a missing one.
std::vector<QRgb> somePalette(int count) {
    std::vector<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(qRgb(10 * i + 5, 255 - 20 * i, (i * 77) & 0xff));
    return colours;
}

// Headers of the sizes other writers use, and colour tables shorter than the depth allows:
// each index shows its own entry, indices past the table black.
TEST(BitmapDecoder, HeadersOfEverySizeAndShortColourTables) {
    // `tableEntries` is how many colours are written to the file, `coloursUsed` is the count the
    // header declares. With a count of 0 and a short table, the table's length has to come from
    // where the pixels begin.
    struct Case {
        const char* what;
        int headerSize;
        int bits;
        int tableEntries;
        int coloursUsed;
    };
    const Case cases[] = {
        {"OS/2 core header, full table", 12, 8, 256, 0},
        {"OS/2 core header, short table", 12, 8, 6, 0},
        {"OS/2 core header, 4 bits, short table", 12, 4, 3, 0},
        {"OS/2 2.x header of 64 bytes", 64, 8, 6, 6},
        {"OS/2 2.x header of 16 bytes, short table", 16, 4, 5, 0},
        {"info header, colours used", 40, 8, 6, 6},
        {"info header, short table by the offset", 40, 4, 5, 0},
        {"info header, one entry left by the offset", 40, 8, 1, 0},
        {"52-byte header", 52, 8, 6, 6},
        {"56-byte header", 56, 1, 2, 0},
        {"V4 header", 108, 8, 6, 6},
        {"V5 header", 124, 4, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRgb> palette = somePalette(c.tableEntries);
        BitmapSpec spec;
        spec.headerSize = c.headerSize;
        spec.bits = c.bits;
        // Thirteen pixels end in the middle of a byte at 4 bits and at 1 bit, so the unused bits
        // at the end of a row are covered as well.
        spec.width = 13;
        spec.height = 3;
        spec.palette = palette;
        spec.coloursUsed = c.coloursUsed;
        const std::uint32_t levels = 1u << c.bits;
        // Indices run from 0 to 7, or 0 to 1 at 1 bit. With a table of 6 entries, indices 6 and 7
        // therefore fall past its end and must come out black.
        spec.data = storedRows(13, 3, c.bits, [&](int x, int y) {
            return std::uint32_t(x * 3 + y) % std::min<std::uint32_t>(levels, 8);
        });
        const Picture picture = decodeFile(bitmapFileBytes(spec));
        ASSERT_EQ(picture.width, 13);
        ASSERT_EQ(picture.height, 3);
        EXPECT_FALSE(picture.hasAlpha);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 13; ++x) {
                const std::size_t index =
                    std::size_t(x * 3 + y) % std::min<std::uint32_t>(levels, 8);
                const std::uint32_t expected =
                    index < palette.size() ? 0xff000000u | palette[index] : 0xff000000u;
                ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

// Seven pixels of 3 bytes make 21, so each stored row needs 3 bytes of padding to reach a multiple
// of four. A reader that ignored the padding would go wrong from the second stored row on.
TEST(BitmapDecoder, TrueColourInEveryHeaderAndRowOrder) {
    for (const int headerSize : {12, 40, 52, 56, 64, 108, 124}) {
        for (const bool topDown : {false, true}) {
            if (headerSize == 12 && topDown)
                continue; // a core header has no sign
            SCOPED_TRACE(headerSize);
            SCOPED_TRACE(topDown);
            const QImage colour = colourPattern(7, 5);
            BitmapSpec spec;
            spec.headerSize = headerSize;
            spec.width = 7;
            // A negative height marks rows stored from the top down. The decoded height must still
            // be the positive 5.
            spec.height = topDown ? -5 : 5;
            // storedRows lays rows out bottom-up, so its y matches the picture's y for an ordinary
            // file. For a top-down file the source row is mirrored with 4 - y, which puts the
            // picture's top row first. The mask drops QImage's alpha byte, since a 24-bit pixel
            // has no place for it.
            spec.data = storedRows(7, 5, 24, [&](int x, int y) {
                return colour.pixel(x, topDown ? 4 - y : y) & 0xffffffu;
            });
            const Picture picture = decodeFile(bitmapFileBytes(spec));
            ASSERT_EQ(picture.height, 5);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    ASSERT_EQ(picture.pixel(x, y), colour.pixel(x, y)) << x << "," << y;
        }
    }
}

// RLE8, 4 × 3: the bottom row's run is 9 long, past the row's end; the rows above it must
// still come out.
TEST(BitmapDecoder, RunPastTheRowEndKeepsTheRowsAfterIt) {
    BitmapSpec spec;
    spec.bits = 8;
    spec.compression = 1;
    spec.width = 4;
    spec.height = 3;
    spec.palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // The explicit length of 18 is needed because the data contains zero bytes. Rows come bottom
    // first: index 1 is red, index 2 green, index 3 blue. On the top row the run gives two blues,
    // then the literal gives green and red, and its third pixel falls past the row's end. The
    // final 00 01 ends the bitmap.
    spec.data = QByteArray("\x09\x01\x00\x00" // a run of 9 on a row of 4, then end of line
                           "\x04\x02\x00\x00" // the middle row
                           "\x02\x03\x00\x03\x02\x01\x00\x00" // top: run, literal of 3 (padded)
                           "\x00\x01",
                           18);
    const Picture picture = decodeFile(bitmapFileBytes(spec));
    ASSERT_EQ(picture.height, 3);
    const std::uint32_t red = 0xffff0000u, green = 0xff00ff00u, blue = 0xff0000ffu;
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(picture.pixel(x, 2), red) << x;
        EXPECT_EQ(picture.pixel(x, 1), green) << x;
    }
    EXPECT_EQ(picture.pixel(0, 0), blue);
    EXPECT_EQ(picture.pixel(1, 0), blue);
    EXPECT_EQ(picture.pixel(2, 0), green);
    EXPECT_EQ(picture.pixel(3, 0), red);
}

// Builds one icon image: header, colour rows, then a 1-bit mask in which 1 means transparent. An
// icon's header counts the colour and mask rows together, hence the height factor of 2. Below 32
// bits the colours are just an alternation of palette entries 0 and 1, so only the mask carries
// anything from the source image. Partly transparent pixels count as opaque in the mask.
QByteArray iconImage(const QImage& argb, int bits, int headerHeightFactor = 2) {
    BitmapSpec spec;
    spec.bits = bits;
    spec.width = argb.width();
    spec.height = argb.height() * headerHeightFactor;
    if (bits == 32) {
        spec.data = storedRows(argb.width(), argb.height(), 32,
                               [&](int x, int y) { return std::uint32_t(argb.pixel(x, y)); });
    } else {
        spec.palette = somePalette(1 << bits);
        spec.data = storedRows(argb.width(), argb.height(), bits,
                               [](int x, int y) { return std::uint32_t(x + y) % 2; });
    }
    spec.data += storedRows(argb.width(), argb.height(), 1,
                            [&](int x, int y) { return qAlpha(argb.pixel(x, y)) == 0 ? 1u : 0u; });
    return packedBitmapBytes(spec);
}

// Each image is read as its own header says: the directory's size and depth are only claims.
TEST(BitmapDecoder, IconImagesAreReadAsTheirDataSays) {
    const QImage alpha = alphaPattern(32, 32);
    // `width` and `height` are the size expected after decoding, which can differ from the entry's
    // claim. `alphaFromImage` says whether the pixels carry their own alpha or get it from the
    // mask alone.
    struct Case {
        const char* what;
        std::vector<IconEntry> entries;
        int width, height;
        bool alphaFromImage;
    };
    const Case cases[] = {
        {"directory claims 16 × 16", {{16, 16, 32, iconImage(alpha, 32)}}, 32, 32, true},
        {"directory claims 4 bits", {{32, 32, 4, iconImage(alpha, 32)}}, 32, 32, true},
        {"directory claims twice the height", {{32, 64, 32, iconImage(alpha, 32)}}, 32, 32, true},
        {"the true 32 × 32 behind a 48 claim wins over a real 16",
         {{16, 16, 8, iconImage(alphaPattern(16, 16), 8)}, {48, 48, 32, iconImage(alpha, 32)}},
         32,
         32,
         true},
        {"8 bits with a mask, directory says 32",
         {{32, 32, 32, iconImage(alpha, 8)}},
         32,
         32,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture picture = decodeFile(iconFileBytes(c.entries));
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        EXPECT_TRUE(picture.hasAlpha);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const QRgb want = alpha.pixel(x, y);
                const std::uint32_t got = picture.pixel(x, y);
                if (c.alphaFromImage) {
                    // A 32-bit image must come back exactly, partial alpha included.
                    ASSERT_EQ(got, want) << x << "," << y;
                } else {
                    // A mask can only hide or show a pixel, so alpha is either 0 or 255. The
                    // colours came from the palette, not from the pattern, and are not compared.
                    ASSERT_EQ(got >> 24, qAlpha(want) == 0 ? 0u : 255u) << x << "," << y;
                }
            }
        }
    }
}

// A true-colour icon whose alpha bytes are all zero (written before icons had alpha) shows
// through its mask, not as nothing at all.
TEST(BitmapDecoder, TrueColourIconWithoutAlphaUsesItsMask) {
    QImage image = alphaPattern(8, 8);
    QImage noAlpha = image;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            noAlpha.setPixel(x, y, image.pixel(x, y) & 0xffffffu);
    BitmapSpec spec;
    spec.bits = 32;
    spec.width = 8;
    // Eight colour rows plus eight mask rows.
    spec.height = 16;
    spec.data = storedRows(8, 8, 32, [&](int x, int y) { return noAlpha.pixel(x, y); });
    // The mask hides the left half, columns 0 to 3. Pixel (1, 1) must therefore be fully clear,
    // and pixel (6, 1) must show its stored colour with alpha 255.
    spec.data += storedRows(8, 8, 1, [](int x, int) { return x < 4 ? 1u : 0u; });
    const Picture picture = decodeFile(iconFileBytes({{8, 8, 32, packedBitmapBytes(spec)}}));
    ASSERT_EQ(picture.width, 8);
    EXPECT_EQ(picture.pixel(1, 1), 0u);
    EXPECT_EQ(picture.pixel(6, 1), 0xff000000u | noAlpha.pixel(6, 1));
}

// Each patched case changes a single field of one small bitmap, so the refusal can be put down to
// that field. The other cases build their bytes from scratch.
TEST(BitmapDecoder, RefusesWhatIsNoBitmapWeRead) {
    BitmapSpec plain;
    plain.data = storedRows(1, 1, 24, [](int, int) { return 0u; });
    const QByteArray good = bitmapFileBytes(plain);
    BitmapSpec zeroFields;
    zeroFields.bits = 16;
    zeroFields.compression = 3;
    zeroFields.data = QByteArray(4, '\xff');
    // The spec gets no palette, so the pixels directly follow the header whatever colour count it
    // declares.
    const auto noTable = [](int bits, int coloursUsed) {
        BitmapSpec spec;
        spec.bits = bits;
        spec.coloursUsed = coloursUsed;
        spec.data = storedRows(1, 1, bits, [](int, int) { return 1u; });
        return bitmapFileBytes(spec);
    };
    // Overwrites `count` bytes at offset `at`, low byte first, in a copy of the plain bitmap. The
    // file header takes 14 bytes, so offset 14 is the info header's size field, 18 the width, 28
    // the bits per pixel and 30 the compression.
    const auto patched = [&](int at, std::uint32_t value, int count) {
        QByteArray bytes = good;
        for (int i = 0; i < count; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        int number;
    };
    const Case cases[] = {
        {"a header of 41 bytes", patched(14, 41, 4), Failure::InvalidPicture},
        {"a header of 8 bytes", patched(14, 8, 4), Failure::InvalidPicture},
        {"7 bits a pixel", patched(28, 7, 2), Failure::InvalidPicture},
        {"RLE8 at 24 bits", patched(30, 1, 4), Failure::InvalidPicture},
        {"JPEG inside", patched(30, 4, 4), Failure::InvalidPicture},
        {"no width", patched(18, 0, 4), Failure::InvalidPicture},
        {"bit fields all zero", bitmapFileBytes(zeroFields), Failure::InvalidPicture},
        {"icon with no images", QByteArray("\0\0\1\0\0\0", 6), Failure::InvalidPicture},
        {"icon whose PNG claims 2^32 - 1 square",
         iconFileBytes(
             {{0, 0, 32,
               QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + QByteArray(8, '\xff')}}),
         Failure::InvalidPicture},
        // The pixels at the end of the header: every index would be black.
        {"8 bits, 252 colours, no room for the table", noTable(8, 252), Failure::InvalidPicture},
        {"8 bits, no room for the table", noTable(8, 0), Failure::InvalidPicture},
        {"4 bits, no room for the table", noTable(4, 0), Failure::InvalidPicture},
        {"1 bit, no room for the table", noTable(1, 0), Failure::InvalidPicture},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { (void)decodeFile(c.bytes); }), c.number) << c.what;
    // The unpatched bitmap with a limit of 0 must fail as out of memory, not as an invalid
    // picture.
    EXPECT_EQ(failureOf([&] { (void)decodeBitmap(bytesOf(good), {}, 0); }), Failure::OutOfMemory);
}

// Inputs the fuzzers once failed on: each decodes or fails with a failure number.
TEST(BitmapDecoder, FuzzFindingsDecodeOrFail) {
    // The test needs GLIMMER_SOURCE_DIR to be set: without it the path starts at /fuzz and the
    // check for an empty list fails. That check also keeps the test from passing without having
    // read a single input.
    const QDir dir(qEnvironmentVariable("GLIMMER_SOURCE_DIR") + "/fuzz/regressions");
    const QStringList names = dir.entryList({"bitmap_decoder-*"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no findings in " << dir.path().toStdString();
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // The bytes are also run through decodePackedBitmap below, outside failureOf, so an
        // exception from that call fails the test.
        const int number = failureOf([&] { (void)decodeFile(bytes); });
        EXPECT_TRUE(number == 0 || number == Failure::InvalidPicture ||
                    number == Failure::OutOfMemory)
            << name.toStdString();
        (void)decodePackedBitmap(bytesOf(bytes), PaletteEntries::Colours);
    }
}

// The loader gives these to the decoder: one case of each fault through the whole path.
TEST(BitmapDecoder, TheLoaderReadsThroughIt) {
    BitmapSpec spec;
    spec.bits = 16;
    spec.headerSize = 56;
    spec.compression = 3;
    // Alpha is the top bit alone. 0x7fff is white with that bit clear and 0xffff is white with it
    // set, so the two pixels differ only in alpha.
    spec.masks = {0x7c00, 0x03e0, 0x001f, 0x8000};
    spec.width = 2;
    spec.data = storedRows(2, 1, 16, [](int x, int) { return x ? 0xffffu : 0x7fffu; });
    TempDir dir;
    writeBytes(dir.file("a1r5g5b5.bmp"), bitmapFileBytes(spec).toStdString());
    const QImage image = imageOf(loadPicture(dir.file("a1r5g5b5.bmp")));
    // ARGB32 stores colour independently of alpha, so the clear pixel can still read 0x00ffffff. A
    // premultiplied format would turn it into 0.
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), 0x00ffffffu);
    EXPECT_EQ(image.pixel(1, 0), 0xffffffffu);
}

} // namespace
} // namespace glimmer
