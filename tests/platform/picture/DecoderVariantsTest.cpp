#include "platform/failure/Failure.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/FormatFixtures.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

// Variants of each format that its common readers decode and that take a path of their own
// through our decoders.
namespace glimmer {
namespace {

using namespace test;

// A 16-bit sample as an 8-bit reader shows it, the file naming no colour encoding.
int eightBits(int sixteen) {
    return (sixteen * 255 + 32895) >> 16;
}

// Interlaced 16-bit PNG of every colour type reads as the same file not interlaced does, and
// each sample is its 16-bit value scaled, not stripes of mixed-up bytes.
TEST(DecoderVariants, SixteenBitPngReadsTheSameInterlacedOrNot) {
    const QImage source = alphaPattern(19, 13);
    TempDir dir;
    for (int channels = 1; channels <= 4; ++channels) {
        SCOPED_TRACE(channels);
        writeBytes(dir.file("plain.png"), png16Bytes(source, channels, false).toStdString());
        writeBytes(dir.file("adam7.png"), png16Bytes(source, channels, true).toStdString());
        const Picture plain = loadPicture(dir.file("plain.png"));
        const Picture interlaced = loadPicture(dir.file("adam7.png"));
        ASSERT_EQ(interlaced.width, 19);
        ASSERT_EQ(interlaced.height, 13);
        EXPECT_EQ(largestDifference(imageOf(interlaced), imageOf(plain)), 0);
        const bool alpha = channels == 2 || channels == 4;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 19; ++x) {
                const QRgb p = source.pixel(x, y);
                const QRgb got = interlaced.pixel(x, y);
                if (alpha && qAlpha(p) != 255)
                    continue; // alpha mixes colour with rounding of its own
                const int grey = eightBits(sixteenBitSample(qGreen(p), x, y));
                const int red = channels <= 2 ? grey : eightBits(sixteenBitSample(qRed(p), x, y));
                const int blue = channels <= 2 ? grey : eightBits(sixteenBitSample(qBlue(p), x, y));
                ASSERT_EQ(qRed(got), red) << x << "," << y;
                ASSERT_EQ(qGreen(got), grey) << x << "," << y;
                ASSERT_EQ(qBlue(got), blue) << x << "," << y;
            }
        }
    }
}

// GIF as the common readers take it: LZW code sizes from 2 up to 11, and a file without any
// colour table, each index shown as its own grey level.
TEST(DecoderVariants, GifWithoutTableOrWithWideCodes) {
    const QImage four = palettePattern(23, 11, 4);
    QImage grey = four;
    grey.setColorTable({qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3)});
    struct Case {
        std::string name;
        QByteArray bytes;
        QImage shown;
        IndependentReader reader = IndependentReader::ImageMagick;
    };
    std::vector<Case> cases;
    for (int codeSize = 2; codeSize <= 11; ++codeSize)
        cases.push_back({"code size " + std::to_string(codeSize), gifBytes({four}, -1, codeSize),
                         opaque(four)});
    cases.push_back({"no colour table", gifBytes({four}, -1, 0, false), opaque(grey),
                     IndependentReader::Pillow});
    cases.push_back({"no colour table, code size 8", gifBytes({four}, -1, 8, false), opaque(grey),
                     IndependentReader::Pillow});
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("variant.gif");
        writeBytes(path, c.bytes.toStdString());
        const QImage loaded = opaque(imageOf(loadPicture(path)));
        EXPECT_EQ(largestDifference(loaded, c.shown), 0);
        const QImage expected = independentView(c.reader, path, dir.file("oracle.ppm"), false);
        ASSERT_FALSE(expected.isNull()) << "no independent reader ran";
        EXPECT_EQ(largestDifference(loaded, opaque(expected)), 0);
    }
    // Past 11 the codes could not widen: damaged.
    QByteArray twelve = gifBytes({four}, -1, 11);
    // After the header, the 4-entry table and the graphic control: the frame's 10 bytes.
    twelve[6 + 7 + 12 + 8 + 10] = 12;
    writeBytes(dir.file("twelve.gif"), twelve.toStdString());
    EXPECT_EQ(failureOf([&] { (void)loadPicture(dir.file("twelve.gif")); }),
              Failure::InvalidPicture);
}

// Depths libtiff decodes but its RGBA reader refuses: 12-bit grey, each sample scaled to 8
// bits, as ImageMagick shows it (within its rounding).
TEST(DecoderVariants, TwelveBitGreyTiff) {
    const QImage source = colourPattern(21, 9);
    TempDir dir;
    const std::string path = dir.file("grey12.tif");
    writeBytes(path, tiffBytes(source, TiffKind::Grey12).toStdString());
    const Picture picture = loadPicture(path);
    ASSERT_EQ(picture.width, 21);
    ASSERT_EQ(picture.height, 9);
    EXPECT_FALSE(picture.hasAlpha);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 21; ++x) {
            const int v = twelveBitSample(qGreen(source.pixel(x, y)), x);
            const std::uint32_t grey = std::uint32_t((v * 255 + 2047) / 4095);
            ASSERT_EQ(picture.pixel(x, y), 0xff000000u | grey << 16 | grey << 8 | grey)
                << x << "," << y;
        }
    }
    const QImage expected =
        independentView(IndependentReader::ImageMagick, path, dir.file("oracle.ppm"), false);
    ASSERT_FALSE(expected.isNull()) << "no independent reader ran";
    EXPECT_LE(largestDifference(imageOf(picture), opaque(expected)), 1);
}

// A layered AVIF whose size property gives its first, half-size layer: the picture is the
// whole item as libheif composes it, as ImageMagick shows it, not that corner of it.
TEST(DecoderVariants, LayeredAvifIsTheWholeItem) {
    const QImage source = colourPattern(64, 48);
    TempDir dir;
    const std::string path = dir.file("layered.avif");
    writeBytes(path, layeredAvifBytes(source).toStdString());
    const Picture picture = loadPicture(path);
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 48);
    // Grey levels of the green ramp, lossy: the right end is light, not the empty black of
    // a corner copy.
    EXPECT_GT(qGreen(picture.pixel(60, 40)), 128);
    const QImage expected =
        independentView(IndependentReader::ImageMagick, path, dir.file("oracle.ppm"), false);
    ASSERT_FALSE(expected.isNull()) << "no independent reader ran";
    EXPECT_LE(largestDifference(imageOf(picture), opaque(expected)), 2);
}

} // namespace
} // namespace glimmer
