/*
 * Writes one small picture per format into a temporary directory, loads it with loadPicture, and
 * compares the result with the source where the file holds it exactly and with the pixels that
 * ImageMagick's convert writes out. The cases form a table, so a new format needs one more row
 * rather than a new test. Both sides are brought to a QImage and judged by their largest
 * difference against the row's tolerance. The second test needs no convert: it feeds cut or
 * oversized files to the loader and checks which failure each one gives.
 */
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/FormatFixtures.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Each format the field's libraries decode for the loader, written by that format's own
// encoder, against an independent decoder: ImageMagick's convert, which reads each with its
// own code or its own use of the codec.
namespace glimmer {
namespace {

using namespace test;

bool convertReads(const char* format) {
    // The pipeline's status is grep's, so this is true when the name stands in the list as a whole
    // word: GIF87 alone would not count as GIF.
    return succeeds("convert -list format | grep -qw " + std::string(format));
}

// The first frame or page as ImageMagick decodes it, straight ARGB32.
QImage oracle(const std::string& path, const TempDir& dir) {
    // Raw RGBA has no header, so the file carries no size of its own. The size is taken from the
    // loader's picture, and the byte count must agree with it: 45 x 31 x 4 = 5580 bytes.
    const std::string out = dir.file("oracle.rgba");
    if (!succeeds("convert '" + path + "[0]' -auto-orient -depth 8 rgba:'" + out + "'"))
        return {};
    const std::string bytes = readBytes(out);
    const QImage size = imageOf(loadPicture(path));
    if (bytes.size() != std::size_t(size.width()) * std::size_t(size.height()) * 4)
        return {};
    QImage image(size.width(), size.height(), QImage::Format_ARGB32);
    // Read as unsigned, or samples above 127 would turn negative where char is signed. The rows
    // follow each other without padding, so one pointer runs through the whole picture.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, at += 4)
            image.setPixel(x, y, qRgba(at[0], at[1], at[2], at[3]));
    return image;
}

TEST(FormatOracle, EveryFormatMatchesAnIndependentDecoder) {
    // Without convert the whole test is skipped; with it, a format that it does not list is a
    // failure further down.
    if (!succeeds("convert -version"))
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const QImage colour = colourPattern(45, 31);
    const QImage alpha = alphaPattern(45, 31);
    const QImage indexed = palettePattern(45, 31, 200);
    struct Case {
        const char* name;
        // As convert's format list spells it; the test looks it up there before asking for a
        // decode.
        const char* oracleFormat;
        QByteArray bytes;
        QImage source; // what the file holds exactly, or null for lossy coding
        int tolerance; // against the oracle
        bool alpha;
        // ImageMagick 6 reads an AVIF's colour but not its alpha: the colour is held against
        // it, the alpha against the source.
        bool oracleLacksAlpha = false;
    };
    // In frames.gif and animated.webp the second frame differs from the first, so showing the
    // wrong frame would not match the source.
    std::vector<Case> cases = {
        {"rgb.png", "PNG", pngBytes(colour), colour, 0, false},
        {"alpha.png", "PNG", pngBytes(alpha), alpha, 0, true},
        {"palette.png", "PNG", pngBytes(indexed), opaque(indexed), 0, false},
        {"grey.png", "PNG", pngBytes(colour.convertToFormat(QImage::Format_Grayscale8)),
         opaque(colour.convertToFormat(QImage::Format_Grayscale8)), 0, false},
        {"frames.gif", "GIF", gifBytes({indexed, indexed.mirrored(true, false)}), opaque(indexed),
         0, false},
        {"transparent.gif", "GIF", gifBytes({indexed}, 5), {}, 0, true},
        {"lossless.webp", "WEBP", webpBytes(colour, true), colour, 0, false},
        {"lossless-alpha.webp", "WEBP", webpBytes(alpha, true), alpha, 0, true},
        {"lossy.webp", "WEBP", webpBytes(colour, false), {}, 0, false},
        {"lossy-alpha.webp", "WEBP", webpBytes(alpha, false), {}, 0, true},
        {"animated.webp", "WEBP", animatedWebpBytes({alpha, colour}), alpha, 0, true},
        {"lzw.tif", "TIFF", tiffBytes(colour, TiffKind::RgbLzw), colour, 0, false},
        {"rgba.tif", "TIFF", tiffBytes(alpha, TiffKind::RgbaUnassoc), {}, 1, true},
        {"palette.tif", "TIFF", tiffBytes(indexed, TiffKind::Palette), opaque(indexed), 0, false},
        {"grey16.tif", "TIFF", tiffBytes(colour, TiffKind::Grey16), {}, 0, false},
        {"tiled.tif", "TIFF", tiffBytes(colour, TiffKind::TiledRgb), colour, 0, false},
        {"bottom-up.tif", "TIFF", tiffBytes(colour, TiffKind::BottomUpRgb), colour, 0, false},
        {"baseline.jpg", "JPEG", jpegBytes(colour, JpegKind::Baseline), {}, 1, false},
    };
    // These rows exist only where the HEIF library can encode the kind; elsewhere they are left
    // out without a failure.
    if (canWriteHeif(HeifKind::Heic))
        cases.push_back({"photo.heic", "HEIC", heifBytes(colour, HeifKind::Heic), {}, 2, false});
    if (canWriteHeif(HeifKind::Avif)) {
        cases.push_back({"photo.avif", "AVIF", heifBytes(colour, HeifKind::Avif), {}, 2, false});
        cases.push_back(
            {"alpha.avif", "AVIF", heifBytes(alpha, HeifKind::Avif), {}, 2, true, true});
    }
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        writeBytes(path, c.bytes.toStdString());
        const Picture picture = loadPicture(path);
        // The size is asserted before oracle() runs, because oracle() relies on the loader's size
        // to cut up the raw bytes.
        ASSERT_EQ(picture.width, 45);
        ASSERT_EQ(picture.height, 31);
        EXPECT_EQ(picture.hasAlpha, c.alpha);
        const QImage loaded = imageOf(picture);
        if (!c.source.isNull()) {
            EXPECT_EQ(largestDifference(loaded, c.source), 0);
        }
        if (!convertReads(c.oracleFormat)) {
            ADD_FAILURE() << "convert does not read " << c.oracleFormat;
            // Only this row is given up; the remaining formats are still checked.
            continue;
        }
        const QImage expected = oracle(path, dir);
        ASSERT_FALSE(expected.isNull());
        if (!c.oracleLacksAlpha) {
            EXPECT_LE(largestDifference(loaded, expected), c.tolerance);
            continue;
        }
        // The alpha of each pixel is measured against the source first and then overwritten, so
        // what remains can be compared by colour alone. The source here is the `alpha` picture,
        // which a further row with oracleLacksAlpha must therefore also be made from.
        QImage colourOnly = loaded.convertToFormat(QImage::Format_ARGB32);
        int alphaDifference = 0;
        for (int y = 0; y < colourOnly.height(); ++y) {
            for (int x = 0; x < colourOnly.width(); ++x) {
                const QRgb p = colourOnly.pixel(x, y);
                alphaDifference =
                    std::max(alphaDifference, std::abs(qAlpha(p) - qAlpha(alpha.pixel(x, y))));
                // Sets alpha to 255 and keeps the colour: 0x80102030 becomes 0xff102030.
                colourOnly.setPixel(x, y, p | 0xff000000u);
            }
        }
        EXPECT_LE(alphaDifference, c.tolerance);
        EXPECT_LE(largestDifference(colourOnly, opaque(expected)), c.tolerance);
    }
}

// Damage in each new format: a cut header is no picture, a file cut in its data is no
// picture or the rows it has, and a claim past what any memory holds is failure 7.
TEST(FormatOracle, DamageAndHugeClaimsFailWithTheirNumbers) {
    const QImage colour = colourPattern(64, 48);
    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
    };
    // Where the cuts fall: 20 bytes of WebP are the RIFF header and the first chunk's header
    // without its data, and 8 bytes of TIFF are the header without a directory. The lengths are
    // passed to QByteArray because the literals contain zero bytes, which would otherwise end
    // them. The brand.heic literal is split after \x18 since the f of ftyp would be read as
    // another hex digit; its 0x18 = 24 bytes are the ftyp box alone. The huge PNG claims 600,000 x
    // 600,000 pixels, about 1.44 TB at four bytes each.
    std::vector<Case> cases = {
        {"header.webp", webpBytes(colour, true).left(20), Failure::InvalidPicture},
        {"half.webp", webpBytes(colour, false).left(60), Failure::InvalidPicture},
        {"header.tif", tiffBytes(colour, TiffKind::RgbLzw).left(8), Failure::InvalidPicture},
        {"magic.tif", QByteArray("II*\0", 4), Failure::InvalidPicture},
        {"brand.heic",
         QByteArray("\0\0\0\x18"
                    "ftypheic\0\0\0\0mif1heic",
                    24),
         Failure::InvalidPicture},
        {"signature.png", QByteArray("\x89PNG\r\n\x1a\n", 8), Failure::InvalidPicture},
        {"huge.png", hugePngHeaderBytes(600'000, 600'000), Failure::OutOfMemory},
    };
    if (canWriteHeif(HeifKind::Avif)) {
        const QByteArray avif = heifBytes(colour, HeifKind::Avif);
        cases.push_back({"half.avif", avif.left(avif.size() / 2), Failure::InvalidPicture});
    }
    TempDir dir;
    for (const Case& c : cases) {
        writeBytes(dir.file(c.name), c.bytes.toStdString());
        // The name is added to the message because no SCOPED_TRACE is set in this loop.
        EXPECT_EQ(failureOf([&] { (void)loadPicture(dir.file(c.name)); }), c.number) << c.name;
    }
}

} // namespace
} // namespace glimmer
