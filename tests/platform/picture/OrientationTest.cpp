#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/FormatFixtures.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

// Pictures are shown as the camera held them: the orientation of a JPEG's, PNG's or WebP's
// EXIF block, or a TIFF's own tag, turns the picture before anything else sees it. Each of
// the eight values is held against an independent reader of the tag.
namespace glimmer {
namespace {

using namespace test;

struct Format {
    const char* extension;
    IndependentReader oracle;
    int tolerance; // JPEG: two decoders may round apart
};

QByteArray orientedFile(const Format& format, const QImage& stored, int orientation) {
    const std::string extension = format.extension;
    if (extension == "tif")
        return tiffBytes(stored, TiffKind::RgbLzw, orientation);
    const QByteArray plain = extension == "jpg"   ? jpegBytes(stored, JpegKind::Baseline)
                             : extension == "png" ? pngBytes(stored)
                                                  : webpBytes(stored, true);
    return withExif(plain, exifBlock(orientation, orientation % 2 == 0));
}

TEST(Orientation, EveryValueInEveryFormatIsShownAsAnIndependentReaderShowsIt) {
    // Wide and asymmetric, so that every turn and mirror is told apart, and larger than the
    // blocks a quarter turn is made in.
    const QImage stored = opaque(colourPattern(130, 70));
    const Format formats[] = {
        // ImageMagick 6 turns JPEG and TIFF by their tags but reads no EXIF in PNG or WebP.
        {"jpg", IndependentReader::ImageMagick, 2},
        {"tif", IndependentReader::ImageMagick, 0},
        {"png", IndependentReader::Pillow, 0},
        {"webp", IndependentReader::Pillow, 0},
    };
    TempDir dir;
    for (const Format& format : formats) {
        if (!independentReaderRuns(format.oracle)) {
            ADD_FAILURE() << "no oracle for " << format.extension;
            continue;
        }
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(format.extension) + " orientation " +
                         std::to_string(orientation));
            // Appended, not "o" + ...: GCC 12 warns of a false overlap there at -O3 (bug 105329).
            const std::string path = dir.file(std::string("o").append(std::to_string(orientation)) +
                                              "." + format.extension);
            writeBytes(path, orientedFile(format, stored, orientation).toStdString());
            const QImage shown = opaque(imageOf(loadPicture(path)));
            EXPECT_EQ(shown.size(), orientation >= 5 ? QSize(70, 130) : QSize(130, 70));
            const QImage expected =
                independentView(format.oracle, path, dir.file("oracle.ppm"), true);
            ASSERT_FALSE(expected.isNull());
            EXPECT_LE(largestDifference(shown, opaque(expected)), format.tolerance);
        }
    }
}

// The turn is the picture's own: the check sees the sides as shown, and a picture asked for
// its size only has them too.
TEST(Orientation, TheSizeCheckSeesThePictureAsShown) {
    TempDir dir;
    const std::string path = dir.file("portrait.jpg");
    writeBytes(
        path,
        withExif(jpegBytes(colourPattern(40, 10), JpegKind::Baseline), exifBlock(6)).toStdString());
    int checkedWidth = 0, checkedHeight = 0;
    const Picture sized = loadPicture(path, [&](int width, int height) {
        checkedWidth = width;
        checkedHeight = height;
        return PictureUse::SizeOnly;
    });
    EXPECT_EQ(checkedWidth, 10);
    EXPECT_EQ(checkedHeight, 40);
    EXPECT_EQ(sized.width, 10);
    EXPECT_EQ(sized.height, 40);
    EXPECT_TRUE(sized.pixels.empty());
}

// A block that is cut, damaged or says nothing that makes sense loses only the turn: the
// picture loads as stored, with no failure.
TEST(Orientation, ABrokenOrAbsurdBlockIsIgnored) {
    const QImage stored = opaque(colourPattern(24, 16));
    const QByteArray six = exifBlock(6);
    QByteArray farDirectory = six;
    farDirectory[4] = '\x7f'; // the first directory far past the end
    QByteArray longType = six;
    longType[12] = '\x05'; // a RATIONAL orientation
    struct Case {
        const char* name;
        QByteArray exif;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", six.left(8)},
        {"cut in the entry", six.left(14)},
        {"not a TIFF header", QByteArray("XX*\0\x08\0\0\0", 8) + six.mid(8)},
        {"wrong version", QByteArray("II\x2b\0\x08\0\0\0", 8) + six.mid(8)},
        {"directory past the end", farDirectory},
        {"value 0", exifBlock(0)},
        {"value 9", exifBlock(9)},
        {"value 65535", exifBlock(65535)},
        {"not a SHORT", longType},
    };
    TempDir dir;
    for (const char* extension : {"jpg", "png", "webp"}) {
        for (const Case& c : cases) {
            if (c.exif.isEmpty() && std::string(extension) == "webp")
                continue; // the muxer writes no empty chunk
            SCOPED_TRACE(std::string(extension) + ": " + c.name);
            const std::string kind = extension;
            const QByteArray plain = kind == "jpg"   ? jpegBytes(stored, JpegKind::Baseline)
                                     : kind == "png" ? pngBytes(stored)
                                                     : webpBytes(stored, true);
            const std::string path = dir.file(std::string("broken.") + extension);
            writeBytes(path, withExif(plain, c.exif).toStdString());
            writeBytes(dir.file("plain"), plain.toStdString());
            Picture loaded;
            EXPECT_NO_THROW(loaded = loadPicture(path));
            EXPECT_EQ(largestDifference(imageOf(loaded), imageOf(loadPicture(dir.file("plain")))),
                      0);
        }
    }
}

} // namespace
} // namespace glimmer
