/*
 * Drives frmPics with pictures saved to a temporary folder and reads the bitmap it leaves at its
 * output path back for comparison, pixel by pixel or byte by byte. JustSave is expected to copy a
 * picture unchanged and to throw its failures to the caller. Mirror is expected to write a block
 * of four mirrored quadrants and to hand its failures to the handler given at construction, which
 * the Pics fixture turns into recorded messages. Where nothing could be loaded or cut, the written
 * bitmap shows a blank surface, so its size tells which surface was saved.
 */
#include "changer/frmPics.h"
#include "platform/failure/Failure.h"
#include "tests/fixtures/PictureChecks.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/support/FailureOf.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using test::differences;
using test::readPicture;
using test::ShownMessage;

// The blank surface as frmPics paints it when no colour is given; callers pass the size of the
// surface they expect.
QImage white(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The order of the members matters: the bitmap path is made from the folder, and pics takes the
// path and a handler that writes into sink. On destruction pics goes first and the folder last.
// The handler holds this object's address, so a Pics must stay where it was made.
struct Pics {
    test::TempDir dir;
    std::string sBitmapPath = dir.file("out.bmp");
    test::RecordingMessageSink sink;
    // Number and description go into one text, so a test can check both with a single string, such
    // as "Error 53 'File not found'".
    frmPics pics{sBitmapPath, [this](const Failure& f) {
                     sink.show("Error " + std::to_string(f.number()) + " '" + f.description() + "'",
                               MessageIcon::Exclamation, "Glimmerfold");
                 }};
    QImage result() const { return readPicture(sBitmapPath); }
};

// The cases cover true colour, grey, palette and JPEG input; each must come out as the same 24-bit
// bottom-up form.
TEST(JustSave, WritesThePictureUnchanged) {
    Pics p;
    struct Case {
        std::string name;
        QImage picture;
    };
    const Case cases[] = {
        {"photo.png", test::patternPicture(640, 480)},
        {"grey.png", test::patternPicture(31, 17).convertToFormat(QImage::Format_Grayscale8)},
        {"indexed.png",
         test::patternPicture(33, 9).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)},
        {"photo.jpg", test::patternPicture(101, 51)},
    };
    for (const auto& c : cases) {
        test::savePicture(c.picture, p.dir.file(c.name));
        p.pics.JustSave(p.dir.file(c.name));
        EXPECT_TRUE(test::isBottomUp24BitBmp(p.sBitmapPath));
        // The reference is the saved file read back, not c.picture: JPEG loses detail, so the
        // picture in memory would not match for photo.jpg.
        EXPECT_EQ(differences(p.result(), readPicture(p.dir.file(c.name))), "") << c.name;
    }
    EXPECT_TRUE(p.sink.messages.empty());
}

// An empty name is no failure here: nothing is loaded, and the target surface is saved at its
// creation size of 316 x 306.
TEST(JustSave, AnEmptyNameWritesTheBlankTargetSurface) {
    Pics p;
    p.pics.JustSave("");
    EXPECT_EQ(differences(p.result(), white(316, 306)), "");
}

// The bitmaps the changer writes read back, however wide or high: the size is bounded by
// memory and by the bitmap's own size field, not by a side.
TEST(JustSave, ReadsBackTheWidestAndHighestBitmapsItWrites) {
    Pics p;
    // 70000 is past what 16 unsigned bits hold (65535) and 40000 past 16 signed ones (32767), so a
    // side kept in a short type would show up here. The other side stays tiny to keep the files
    // small.
    for (const QSize size : {QSize(70000, 3), QSize(2, 40000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        test::savePicture(test::patternPicture(size.width(), size.height()), p.dir.file("p.png"));
        p.pics.JustSave(p.dir.file("p.png"));
        // The first result becomes the second input. Moving it away also empties the output path,
        // so the bytes compared below come from the second save.
        std::filesystem::rename(p.sBitmapPath, p.dir.file("written.bmp"));
        p.pics.JustSave(p.dir.file("written.bmp"));
        EXPECT_EQ(test::readBytes(p.sBitmapPath), test::readBytes(p.dir.file("written.bmp")));
    }
    EXPECT_TRUE(p.sink.messages.empty());
}

TEST(JustSave, FailuresGoToTheCallerAndKeepTheOldFile) {
    Pics p;
    // Known old content shows whether a failing save had already emptied or replaced the target.
    test::writeBytes(p.sBitmapPath, "old");
    test::writeBytes(p.dir.file("text.png"), "no picture at all\n");
    struct Case {
        std::string picture;
        int number;
    };
    const Case cases[] = {
        {p.dir.file("missing.png"), Failure::FileNotFound},
        {p.dir.file("text.png"), Failure::InvalidPicture},
    };
    for (const auto& c : cases) {
        try {
            p.pics.JustSave(c.picture);
            // Reached only if JustSave returns normally; the catch below then never runs, and the
            // test would otherwise pass unnoticed.
            ADD_FAILURE() << c.picture;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), c.number) << c.picture;
        }
    }
    EXPECT_EQ(test::readBytes(p.sBitmapPath), "old");
    // JustSave throws instead of calling the handler, so the same failure is not also shown as a
    // message.
    EXPECT_TRUE(p.sink.messages.empty());
}

// A quadrant is one column and two rows smaller than the picture, and the block is two quadrants
// each way. For 640 x 480 that is 2 * 639 by 2 * 478, or 1278 x 956; for 2 x 3, the smallest
// picture with a quadrant, it is 2 x 2.
TEST(Mirror, WritesTheTwoByTwoBlockOfQuadrants) {
    struct Case {
        std::string name;
        QImage picture;
        QSize blockSize;
    };
    QImage icon = test::patternPicture(32, 32).convertToFormat(QImage::Format_ARGB32);
    const Case cases[] = {
        {"photo.png", test::patternPicture(640, 480), {1278, 956}},
        {"icon.ico", icon, {62, 60}},
        {"odd.bmp", test::patternPicture(7, 5), {12, 6}},
        {"thin.png", test::patternPicture(2, 3), {2, 2}},
    };
    for (const auto& c : cases) {
        // Each case has its own fixture, so neither a message nor a bitmap of the case before can
        // be taken for this one's.
        Pics p;
        test::savePicture(c.picture, p.dir.file(c.name));
        p.pics.Mirror(p.dir.file(c.name));
        EXPECT_TRUE(p.sink.messages.empty()) << c.name;
        const QImage block = p.result();
        EXPECT_EQ(block.size(), c.blockSize) << c.name;
        EXPECT_EQ(differences(block, test::expectedMirrorBlock(readPicture(p.dir.file(c.name)))),
                  "")
            << c.name;
        // The top-left quadrant is the picture's own top-left corner.
        EXPECT_EQ(differences(block.copy(0, 0, c.blockSize.width() / 2, c.blockSize.height() / 2),
                              c.picture.copy(0, 0, c.picture.width() - 1, c.picture.height() - 2)),
                  "")
            << c.name;
    }
}

TEST(Mirror, TransparentPartsComeOutWhite) {
    Pics p;
    QImage picture(4, 5, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    test::savePicture(picture, p.dir.file("t.png"));
    p.pics.Mirror(p.dir.file("t.png"));
    // The 4 x 5 picture gives a quadrant of 3 x 3 and a block of 6 x 6. Its one opaque pixel sits
    // at (0, 0), which mirroring carries to all four corners.
    QImage expected = white(6, 6);
    for (const QPoint corner : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 5), QPoint(5, 5)})
        expected.setPixel(corner, qRgb(0, 0, 0));
    EXPECT_EQ(differences(p.result(), expected), "");
}

// The surfaces' colour (the system's window colour on Windows) is what no picture covers and
// what shows through transparent parts; over white the result is the one above.
TEST(Surfaces, TakeTheBackgroundColourTheyAreGiven) {
    struct Case {
        QRgb background;
        // The half-transparent red pixel (200, 0, 0, alpha 128) composited onto it.
        QRgb half;
    };
    // Each half value is 128/255 of the red pixel plus 127/255 of the background. Over (0x33,
    // 0x66, 0x99) red is (200 * 128 + 51 * 127) / 255 = 125.8, so 126; green is 102 * 127 / 255 =
    // 50.8, so 51; blue is 76.2, so 76.
    const Case cases[] = {
        {qRgb(0, 0, 0), qRgb(100, 0, 0)},
        {qRgb(0x33, 0x66, 0x99), qRgb(126, 51, 76)},
        {qRgb(255, 255, 255), qRgb(227, 127, 127)},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string out = dir.file("out.bmp");
        QImage picture(4, 5, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(0, 0, qRgba(200, 0, 0, 128));
        test::savePicture(picture, dir.file("t.png"));
        // qRgb sets the alpha byte to 255; the mask drops it, leaving plain red, green and blue
        // such as 0x336699.
        const auto colour = std::uint32_t(c.background & 0xffffff);
        const auto fill = [&](int width, int height) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(c.background);
            return image;
        };
        const auto ignore = [](const Failure&) {};
        // The failure to load is ignored on purpose: Mirror goes on and saves the mirrored blank
        // source surface, which must have the background colour too. The next call checks the same
        // for the target surface.
        frmPics(out, ignore, colour).Mirror(dir.file("missing.png"));
        EXPECT_EQ(differences(readPicture(out), fill(390, 228)), "") << std::hex << colour;
        frmPics(out, ignore, colour).JustSave("");
        EXPECT_EQ(differences(readPicture(out), fill(316, 306)), "") << std::hex << colour;
        frmPics(out, ignore, colour).Mirror(dir.file("t.png"));
        QImage expected = fill(6, 6);
        for (const QPoint corner : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 5), QPoint(5, 5)})
            expected.setPixel(corner, c.half);
        EXPECT_EQ(differences(readPicture(out), expected), "") << std::hex << colour;
    }
}

TEST(Mirror, EachFailingStepGivesOneMessageAndTheRestRuns) {
    const ShownMessage missing{"Error 53 'File not found'", MessageIcon::Exclamation,
                               "Glimmerfold"};
    const ShownMessage invalid{"Error 481 'Invalid picture'", MessageIcon::Exclamation,
                               "Glimmerfold"};
    // The 1 x 1 picture leads here: less one column and two rows, nothing is left to copy.
    const ShownMessage tooSmall{"Error 5 'Invalid procedure call or argument'",
                                MessageIcon::Exclamation, "Glimmerfold"};
    // messages lists what the handler must have received, in order; blank is the size of the empty
    // bitmap that is still saved.
    struct Case {
        std::string name;
        std::vector<ShownMessage> messages;
        QSize blank;
    };
    const Case cases[] = {
        // The source surface stays at its creation size: (196 - 1) x (116 - 2) quadrants.
        {"missing.jpg", {missing}, {390, 228}},
        {"text.jpg", {invalid}, {390, 228}},
        {"", {}, {390, 228}},
        // Under 2 x 3 pixels there is no quadrant: the target keeps its creation size.
        {"dot.png", {tooSmall}, {316, 306}},
    };
    for (const auto& c : cases) {
        Pics p;
        test::writeBytes(p.dir.file("text.jpg"), "plain text");
        test::savePicture(test::patternPicture(1, 1), p.dir.file("dot.png"));
        // The empty name is passed as it is, because joined to the folder it would no longer be
        // empty.
        p.pics.Mirror(c.name.empty() ? "" : p.dir.file(c.name));
        EXPECT_EQ(p.sink.messages, c.messages) << c.name;
        EXPECT_EQ(differences(p.result(), white(c.blank.width(), c.blank.height())), "") << c.name;
    }
}

// A failing save goes to the handler in Mirror, where JustSave would throw it to its caller.
TEST(Mirror, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Pics p;
    test::savePicture(test::patternPicture(8, 8), p.dir.file("p.png"));
    test::writeBytes(p.sBitmapPath, "old");
    ::chmod(p.sBitmapPath.c_str(), 0444); // marked read-only: not replaced, also for root
    p.pics.Mirror(p.dir.file("p.png"));
    EXPECT_EQ(p.sink.messages,
              (std::vector<ShownMessage>{
                  {"Error 75 'Path/File access error'", MessageIcon::Exclamation, "Glimmerfold"}}));
    EXPECT_EQ(test::readBytes(p.sBitmapPath), "old");
}

TEST(Mirror, ReplacesTheFileAtTheBitmapPath) {
    Pics p;
    test::writeBytes(p.sBitmapPath, "old");
    test::savePicture(test::patternPicture(10, 10), p.dir.file("p.png"));
    p.pics.Mirror(p.dir.file("p.png"));
    // For 10 x 10 the block is 2 * 9 by 2 * 8; this size shows that the old three bytes were
    // replaced by a real bitmap.
    EXPECT_EQ(p.result().size(), QSize(18, 16));
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

// The process's peak resident memory in KiB, from the kernel's status text. The label is six
// characters long; std::stol skips the blanks after it and stops at the unit. Without the label
// the result is -1.
long residentHighWaterKib() {
    const std::string status = test::readBytes("/proc/self/status");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

// Sizes the bitmap writer cannot hold are decided from the picture's header: the run fails
// as the save would, and nothing of the picture is decoded (resident memory stays low).
TEST(PictureTooLargeForItsBitmap, FailsWithOverflowBeforeDecoding) {
    Pics p;
    // 20000 × 20000 fits in memory (1.6 GB decoded), but its mirror block of 39998 × 39996
    // pixels is 4.8 GB, past a bitmap's size field.
    test::writeBytes(p.dir.file("huge.jpg"), test::hugeJpegHeaderBytes(20000, 20000).toStdString());
    // On Linux, writing 5 here resets the peak to the present use. Otherwise a higher peak from an
    // earlier test would hide what this run adds.
    test::writeBytes("/proc/self/clear_refs", "5");
    const long before = residentHighWaterKib();
    p.pics.Mirror(p.dir.file("huge.jpg"));
    // The limit is 64 MiB, far under the 1.6 GB that the decoded picture would take, so even a
    // partial decode of any size shows.
    EXPECT_LT(residentHighWaterKib() - before, 64 * 1024);
    EXPECT_EQ(p.sink.messages,
              (std::vector<ShownMessage>{
                  {"Error 6 'Overflow'", MessageIcon::Exclamation, "Glimmerfold"}}));
    EXPECT_FALSE(std::filesystem::exists(p.sBitmapPath));
    // Normal: the picture's own bitmap, 37838 × 37838 at 3 bytes a pixel, is past it too.
    test::writeBytes(p.dir.file("huge-normal.jpg"),
                     test::hugeJpegHeaderBytes(37838, 37838).toStdString());
    // Rows are padded to four bytes: 37838 * 3 = 113514 becomes 113516, and times 37838 that is
    // 4295218408, just above the 4294967295 a 32-bit size holds. A square one pixel smaller would
    // still fit. JustSave throws this failure, so it is caught here instead of read from the sink.
    EXPECT_EQ(test::failureOf([&] { p.pics.JustSave(p.dir.file("huge-normal.jpg")); }),
              Failure::Overflow);
    EXPECT_FALSE(std::filesystem::exists(p.sBitmapPath));
}

} // namespace
} // namespace glimmer
