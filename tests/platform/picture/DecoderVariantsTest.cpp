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

} // namespace
} // namespace glimmer
