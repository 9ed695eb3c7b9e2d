#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/platform/picture/LoaderTestSupport.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmer {
namespace {

using namespace test;

QByteArray cut(QByteArray bytes, qsizetype keep) {
    bytes.truncate(keep);
    return bytes;
}

TEST(LoadPicture, FailuresCarryTheirNumbers) {
    TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0755);
    writeBytes(dir.file("plain.txt"), "not a folder");
    const QByteArray png = pngBytes(colourPattern(40, 30));
    const QByteArray bmp = bmpBytes(colourPattern(40, 30), 24);
    const QByteArray jpeg = jpegBytes(colourPattern(40, 30), JpegKind::Baseline);
    struct Case {
        const char* name;
        std::string content; // written to the name unless the name is a folder or missing
        int number;
    };
    // A placeable metafile header with nothing after it: damaged before its first record,
    // which stays 481 whether metafiles are played or not.
    const std::string metafileHeader("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\x20\x03\x58\x02\xa0\x05\0\0\0\0"
                                     "\x31\x55",
                                     22);
    const Case cases[] = {
        {"missing.bmp", {}, Failure::FileNotFound},
        {"no/such/folder.bmp", {}, Failure::PathNotFound},
        {"plain.txt/inside.bmp", {}, Failure::PathNotFound},
        {"folder", {}, Failure::PathFileAccess},
        {"text.jpg", "just some words\r\nin a file\r\n", Failure::InvalidPicture},
        {"empty.bmp", "", Failure::InvalidPicture},
        {"damaged.wmf", metafileHeader, Failure::InvalidPicture},
        {"pixmap.xpm", "/* XPM */\nstatic char* x[] = {\"1 1 1 1\", \"a c #ff0000\", \"a\"};\n",
         Failure::InvalidPicture},
        {"portable.ppm", "P3\n1 1\n255\n255 0 0\n", Failure::InvalidPicture},
        {"half.png", cut(png, png.size() / 2).toStdString(), Failure::InvalidPicture},
        {"header-cut.bmp", cut(bmp, 20).toStdString(), Failure::InvalidPicture},
        {"start-only.jpg", cut(jpeg, 4).toStdString(), Failure::InvalidPicture},
        {"magic-only.gif", "GIF89a", Failure::InvalidPicture},
        {"magic-only.ico", std::string("\0\0\1\0", 4), Failure::InvalidPicture},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        if (c.number == Failure::InvalidPicture)
            writeBytes(path, c.content);
        EXPECT_EQ(failureOf([&] { (void)(loadPicture(path)); }), c.number) << c.name;
    }
}

// Root reads files without read permission: then the load runs in a child that has given up
// root for an ordinary user.
int failureOfUnprivilegedLoad(const std::string& path) {
    if (::geteuid() != 0)
        return failureOf([&] { (void)(loadPicture(path)); });
    return test::exitStatusInChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 99;
        try {
            (void)(loadPicture(path));
        } catch (const Failure& failure) {
            return failure.number();
        }
        return 0;
    });
}

TEST(LoadPicture, UnreadableFileIsAnAccessFailure) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    writeBytes(dir.file("locked.bmp"), bmpBytes(colourPattern(4, 4), 24).toStdString());
    ::chmod(dir.file("locked.bmp").c_str(), 0);
    EXPECT_EQ(failureOfUnprivilegedLoad(dir.file("locked.bmp")), Failure::PathFileAccess);
}

// The claimed sizes are beyond any machine: 60000 × 60000 (14 GB) would fit in a large
// one, a million square at 32 bits (4 TB) fits in none and is above the sanitizer's
// allocation cap too. Qt reads only the header to give the size; the loader allocates the
// picture before Qt decodes anything, so the refusal is its failure 7, not a reader error
// that would come out as 481.
TEST(LoadPicture, PictureTooLargeForMemoryIsOutOfMemory) {
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"huge.bmp", hugeBmpHeaderBytes(1'000'000, 1'000'000)},
        {"huge-flipped.bmp", hugeBmpHeaderBytes(1'000'000, -1'000'000)},
        {"huge.png", hugePngHeaderBytes(600'000, 600'000)},
    };
    for (const auto& c : cases) {
        writeBytes(dir.file(c.name), c.bytes.toStdString());
        EXPECT_EQ(failureOf([&] { (void)(loadPicture(dir.file(c.name))); }), Failure::OutOfMemory)
            << c.name;
    }
    // Nothing is left broken: the next picture loads.
    writeBytes(dir.file("small.bmp"), bmpBytes(colourPattern(8, 8), 24).toStdString());
    EXPECT_EQ(largestDifference(imageOf(loadPicture(dir.file("small.bmp"))), colourPattern(8, 8)),
              0);
}

} // namespace
} // namespace glimmer
