/*
 * Runs the whole program logic on real files in a temporary folder, with the desktop, the
 * messages, the random source and the clock replaced. A test writes pictures and a list through
 * the fixture, runs a command line, then compares the exit code, the messages, the bitmap read
 * back and the calls the desktop received. Pictures differ in width, so the width of the bitmap
 * tells which entry was drawn. Each run builds a new Main, but messages, calls and seeds pile up
 * in the fixture, and a test that runs more than once has to allow for that.
 */
#include "changer/Main.h"
#include "listfile/ListWriter.h"
#include "platform/failure/Failure.h"
#include "tests/fixtures/PictureChecks.h"
#include "tests/support/FailureTexts.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

using test::ShownMessage;

// Compared field by field, so a vector of these checks the order of the calls as well as their
// arguments.
struct DesktopCall {
    std::string what;
    std::string path;
    bool tiled;
    bool operator==(const DesktopCall&) const = default;
};

class FakeDesktop : public Desktop {
public:
    void store(const std::string& path, bool tiled) override {
        // Logged before the failure is thrown, so a store that fails still shows in the calls.
        calls.push_back({"store", path, tiled});
        if (storeFails)
            throw Failure::of(Failure::InvalidCall);
    }
    void reload(const std::string& path, bool tiled) override {
        calls.push_back({"reload", path, tiled});
    }
    std::vector<DesktopCall> calls;
    bool storeFails = false;
};

// Hands out the same draw until a test changes it; seeding is only noted and has no effect on the
// draw. Tests keep it in [0, 1).
class FixedRandom : public RandomSource {
public:
    void seed(std::uint64_t value) override { seeds.push_back(value); }
    double next() override { return draw; }
    double draw = 0;
    std::vector<std::uint64_t> seeds;
};

// The one expected text without an icon and without an error number. The tests below expect it
// where Main's own handler reports failure 52 and where a list cannot be read.
const ShownMessage kFileAccess{
    "File Access Error - Please specify a text file to use in the command line", MessageIcon::None,
    "Glimmerfold"};

ShownMessage error(int number) {
    return {"Error " + std::to_string(number) + " '" + test::failureText(number) + "'",
            MessageIcon::Exclamation, "Glimmerfold"};
}

// The folder must stay the first member: `bitmap` and `dataFolder` are initialised from it, and
// members are set up in the order they are declared.
struct ChangerRun {
    test::TempDir dir;
    test::RecordingMessageSink sink;
    FixedRandom random;
    FakeDesktop desktop;
    std::string bitmap = dir.file("wall.bmp");
    std::string dataFolder = dir.file("data/glimmerfold");

    int run(const std::string& commandLine) {
        // The clock stands still at 424242, the value that tests expect to find as the seed.
        Main main({sink, random, [] { return std::uint64_t{424242}; }, desktop, dataFolder});
        return main.run(commandLine);
    }
    // A list file with `bitmap` as line 1.
    std::string list(const std::vector<std::string>& entries, const std::string& name = "l.txt") {
        // The views point into `entries`, which must outlive the formatList call.
        std::vector<std::string_view> views(entries.begin(), entries.end());
        test::writeBytes(dir.file(name), formatList(bitmap, views));
        return dir.file(name);
    }
    // A picture `width` pixels wide, so the bitmap tells which entry was drawn.
    std::string picture(const std::string& name, int width) {
        test::savePicture(test::patternPicture(width, 10), dir.file(name));
        return dir.file(name);
    }
    // The calls of a normal run: store first, then reload, with the same path and the same tiling.
    std::vector<DesktopCall> setBoth(const std::string& path, bool tiled) const {
        return {{"store", path, tiled}, {"reload", path, tiled}};
    }
};

TEST(Main, WithoutAListThereIsOneMessageAndNothingElse) {
    struct Case {
        std::string commandLine;
        ShownMessage message;
    };
    test::TempDir dir;
    const Case cases[] = {
        {"",
         {"No file specified.  Read the Glimmerfold Readme to find out how to set this program up.",
          MessageIcon::Critical, "No file list given"}},
        {dir.file("lists/home.txt"),
         {"File list " + dir.file("lists/home.txt") + "\r\nnot found!", MessageIcon::Critical,
          "Glimmerfold"}},
        // Not trimmed for the check, not unquoted.
        {" " + dir.file("x.txt"),
         {"File list  " + dir.file("x.txt") + "\r\nnot found!", MessageIcon::Critical,
          "Glimmerfold"}},
        {"\"" + dir.file("x.txt") + "\"",
         {"File list \"" + dir.file("x.txt") + "\"\r\nnot found!", MessageIcon::Critical,
          "Glimmerfold"}},
    };
    // This file exists, so the cases with a blank or quotes around its name fail only because
    // those characters count as part of the name. The message for the blank shows two spaces, one
    // of them from the command line.
    test::writeBytes(dir.file("x.txt"), "/tmp/x.bmp\r\n");
    for (const auto& c : cases) {
        ChangerRun r;
        EXPECT_EQ(r.run(c.commandLine), 1);
        EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{c.message});
        EXPECT_TRUE(r.desktop.calls.empty());
        // The run ended before the random source was seeded.
        EXPECT_TRUE(r.random.seeds.empty());
    }
}

TEST(Main, EachStyleIsRenderedAndStored) {
    struct Case {
        std::string prefix;
        bool mirrored;
        bool tiled;
    };
    // A mirrored entry is also tiled. The letter may be in either case and the blank after the
    // comma may be absent. The letters x and n are taken off like the others but leave the picture
    // plain and untiled.
    const Case cases[] = {
        {"", false, false},  {"t, ", false, true},  {"m, ", true, true},   {"M, ", true, true},
        {"T,", false, true}, {"x, ", false, false}, {"n, ", false, false},
    };
    for (const auto& c : cases) {
        ChangerRun r;
        const std::string picture = r.picture("sea.png", 20);
        EXPECT_EQ(r.run(r.list({c.prefix + picture})), 0) << c.prefix;
        EXPECT_TRUE(r.sink.messages.empty()) << c.prefix;
        const QImage source = test::readPicture(picture);
        const QImage expected = c.mirrored ? test::expectedMirrorBlock(source) : source;
        EXPECT_EQ(test::differences(test::readPicture(r.bitmap), expected), "") << c.prefix;
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, c.tiled)) << c.prefix;
        // Seeded exactly once, with the clock's value.
        EXPECT_EQ(r.random.seeds, std::vector<std::uint64_t>{424242});
    }
}

TEST(Main, PictureModeMirrorsIntoQuickOne) {
    // Mixed case must work, and only the last extension counts, as in "a.gif.jpg".
    for (const std::string name :
         {"Sea.JPG", "a.gif.jpg", "icon.Ico", "b.jpeg", "c.JPE", "d.Gif", "e.rle", "f.png", "g.BMP",
          "h.dib", "i.webp", "j.tif", "k.TIFF", "l.heic", "m.heif", "n.Avif"}) {
        ChangerRun r;
        // Saved as PNG and then renamed, so the bytes seldom match the extension. Loading must go
        // by the content, while the name only selects picture mode.
        test::savePicture(test::patternPicture(12, 9), r.dir.file("p.png"));
        std::filesystem::rename(r.dir.file("p.png"), r.dir.file(name));
        const std::string quickOne = r.dir.file("data/glimmerfold/QuickOne.bmp");
        // Trimmed for the picture, once the untrimmed command line was found.
        EXPECT_EQ(r.run(r.dir.file(name)), 0) << name;
        EXPECT_TRUE(r.sink.messages.empty()) << name;
        EXPECT_EQ(test::differences(test::readPicture(quickOne),
                                    test::expectedMirrorBlock(test::patternPicture(12, 9))),
                  "")
            << name;
        // Picture mode takes no style from the user: the result is mirrored and set as tiled.
        EXPECT_EQ(r.desktop.calls, r.setBoth(quickOne, true));
        // With a single picture there is nothing to draw lots for.
        EXPECT_TRUE(r.random.seeds.empty());
    }
}

TEST(Main, OtherExtensionsAreListFiles) {
    // Near misses are included: "list.jpgs" has a letter too many and "listpng" has no dot.
    for (const std::string name : {"list.emf", "list.txt", "list.svg", "list.jpgs", "listpng"}) {
        ChangerRun r;
        const std::string picture = r.picture("p.png", 9);
        // list() writes l.txt and returns its path; the rename then gives it the name under test.
        std::filesystem::rename(r.list({"t, " + picture}), r.dir.file(name));
        EXPECT_EQ(r.run(r.dir.file(name)), 0) << name;
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true)) << name;
    }
}

// Picture mode goes by the name, but a list saved under a picture's name is told by its
// bytes: text that shows no picture format. A damaged picture is still a picture.
TEST(Main, AListUnderAPictureNameIsReadAsAList) {
    for (const std::string name :
         {"list.bmp", "list.PNG", "list.jpg", "list.gif", "list.wmf", "list.tif", "list.avif"}) {
        ChangerRun r;
        const std::string picture = r.picture("p.png", 9);
        std::filesystem::rename(r.list({"t, " + picture}), r.dir.file(name));
        EXPECT_EQ(r.run(r.dir.file(name)), 0) << name;
        EXPECT_TRUE(r.sink.messages.empty()) << name;
        // The picture's own width, not that of a mirror block, shows that the entry was drawn as a
        // tiled one and picture mode was not used.
        EXPECT_EQ(test::readPicture(r.bitmap).width(), 9) << name;
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true)) << name;
    }
    ChangerRun r;
    // The length is given because the bytes contain a zero, where the string would otherwise end
    // after three.
    test::writeBytes(r.dir.file("damaged.png"), std::string("\x89PN\0\x01\x02garbage", 13));
    EXPECT_EQ(r.run(r.dir.file("damaged.png")), 1);
    EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{error(481)});
    // The failure is reported, yet a QuickOne.bmp 390 pixels wide is there afterwards.
    EXPECT_EQ(test::readPicture(r.dir.file("data/glimmerfold/QuickOne.bmp")).width(), 390);
}

// A UTF-8 byte-order mark, as some editors write one, is no part of the bitmap path.
TEST(Main, AByteOrderMarkBeforeLineOneIsSkipped) {
    ChangerRun r;
    const std::string picture = r.picture("p.png", 7);
    // Written by hand, since list() has no way to put bytes before the bitmap path. Had the mark
    // been kept, the path would start with three foreign bytes and `bitmap` would not be the file
    // written.
    test::writeBytes(r.dir.file("bom.txt"),
                     "\xEF\xBB\xBF" + r.bitmap + "\r\nt, " + picture + "\r\n");
    EXPECT_EQ(r.run(r.dir.file("bom.txt")), 0);
    EXPECT_TRUE(r.sink.messages.empty());
    EXPECT_EQ(test::readPicture(r.bitmap).width(), 7);
    EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true));
}

// The system reads a name only up to a zero byte: a bitmap path with one would write and set
// another file, and an entry with one would be checked as another name.
TEST(Main, AZeroByteInAPathNamesNoFile) {
    {
        ChangerRun r;
        test::writeBytes(r.bitmap, "old");
        // With the explicit length, the zero byte and the text behind it stay in the path.
        r.bitmap += std::string("\0.other", 7);
        EXPECT_EQ(r.run(r.list({"t, " + r.picture("p.png", 5)})), 1);
        EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{error(5)});
        // This is the name the system would see if it read the path up to the zero byte, so it is
        // the file that would have been overwritten.
        EXPECT_EQ(test::readBytes(r.dir.file("wall.bmp")), "old");
        EXPECT_TRUE(r.desktop.calls.empty());
    }
    ChangerRun r;
    const std::string picture = r.picture("p.png", 5);
    const std::string zeroed = "t, " + picture + std::string("\0junk", 5);
    // A draw of 0 picks the first kept entry. Since q.png is drawn, the entry with the zero byte
    // was dropped by the check.
    r.random.draw = 0;
    EXPECT_EQ(r.run(r.list({zeroed, "m, " + r.picture("q.png", 8)})), 0);
    EXPECT_EQ(test::readPicture(r.bitmap).width(), 2 * 7); // the mirror block of q.png
    EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true));
    ChangerRun only;
    // One zero byte at the very end is enough to drop an entry. Here it was the only one, so the
    // run ends with one message and no desktop call.
    EXPECT_EQ(only.run(only.list({"t, " + only.picture("p.png", 5) + std::string("\0", 1)})), 1);
    EXPECT_EQ(only.sink.messages.size(), 1u);
    EXPECT_TRUE(only.desktop.calls.empty());
}

// An entry whose pattern fits a file passes the check, as the system's search finds it, but
// names no one file to load: failure 52 in either style, like any name with a pattern.
TEST(Main, AnEntryThatIsAPatternIsFailure52) {
    for (const std::string prefix : {"t, ", "m, "}) {
        ChangerRun r;
        // Gives the pattern p*.png a file to fit; without it the entry would fail the check and
        // not be drawn at all.
        r.picture("p1.png", 5);
        test::writeBytes(r.bitmap, "old");
        EXPECT_EQ(r.run(r.list({prefix + r.dir.file("p*.png")})), 1) << prefix;
        // The same failure has two forms: the tiled style lets it reach Main's handler, which
        // shows the command-line text, while the mirrored style shows the number.
        EXPECT_EQ(r.sink.messages,
                  std::vector<ShownMessage>{prefix == "t, " ? kFileAccess : error(52)})
            << prefix;
    }
}

TEST(Main, PictureModeWithoutItsDataFolderSaysSoOnceAndChangesNothing) {
    ChangerRun r;
    // A plain file on the way keeps data/glimmerfold from being created, whatever rights the user
    // has.
    test::writeBytes(r.dir.file("data"), "a file where the folder should be");
    test::savePicture(test::patternPicture(12, 9), r.dir.file("p.png"));
    EXPECT_EQ(r.run(r.dir.file("p.png")), 1);
    EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{error(76)});
    EXPECT_TRUE(r.desktop.calls.empty());
}

TEST(Main, EveryKeptEntryCanBeDrawnButNeverTheBlankAfterAMissingLastLine) {
    ChangerRun r;
    std::vector<std::string> entries;
    for (int k = 0; k < 4; ++k)
        entries.push_back("t, " + r.picture("p" + std::to_string(k) + ".png", 10 + k));
    // Goes between the second and third picture, so the kept entries are not simply the first
    // lines of the list.
    entries.insert(entries.begin() + 2, r.dir.file("missing-in-between.png"));
    entries.push_back("");
    entries.push_back("m, " + r.dir.file("missing-last.png"));
    const std::string list = r.list(entries);
    // Four kept entries: each quarter of [0, 1) draws one of them, in file order.
    const std::pair<double, int> draws[] = {{0.0, 10},  {0.2499, 10}, {0.25, 11},    {0.5, 12},
                                            {0.74, 12}, {0.75, 13},   {0.999999, 13}};
    // With four kept entries the index is the draw times four, rounded down: 0.2499 gives 0.9996
    // and so entry 0, 0.25 gives entry 1, and 0.74 gives 2.96 and so entry 2.
    for (const auto& [draw, width] : draws) {
        r.random.draw = draw;
        // Only the calls are cleared. The messages are left to collect, so the one check after the
        // loop covers all the runs.
        r.desktop.calls.clear();
        EXPECT_EQ(r.run(list), 0) << draw;
        EXPECT_EQ(test::readPicture(r.bitmap).width(), width) << draw;
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true)) << draw;
    }
    EXPECT_TRUE(r.sink.messages.empty());
}

TEST(Main, AListWithoutAPictureThatExistsChangesNothing) {
    for (const std::vector<std::string>& entries :
         std::vector<std::vector<std::string>>{{}, {"m, /no/such.jpg", "   ", ""}}) {
        ChangerRun r;
        test::writeBytes(r.bitmap, "old");
        // A high draw must not reach past the end of a selection that is empty.
        r.random.draw = 0.9;
        const std::string list = r.list(entries);
        EXPECT_EQ(r.run(list), 1);
        const ShownMessage noPicture{"No picture of file list " + list +
                                         " was found.\r\nThe wallpaper was left as it was.",
                                     MessageIcon::Critical, "Glimmerfold"};
        EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{noPicture});
        // The old bytes are still there, so no blank or partial bitmap was written in place of the
        // missing picture.
        EXPECT_EQ(test::readBytes(r.bitmap), "old");
        EXPECT_TRUE(r.desktop.calls.empty());
    }
}

// * and ? are ordinary characters of Linux names, in the list's name and in its entries.
TEST(Main, NamesWithWildcardCharactersThatExistAreUsedAsWritten) {
    ChangerRun r;
    r.bitmap = r.dir.file("wall?.bmp");
    test::writeBytes(r.bitmap, "old");
    const std::string picture = r.picture("sea*.png", 6);
    const std::string list = r.list({"t, " + picture}, "my list?.txt");
    EXPECT_EQ(r.run(list), 0);
    EXPECT_TRUE(r.sink.messages.empty());
    EXPECT_EQ(test::readPicture(r.bitmap).width(), 6);
    EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true));
}

// Counts stop at 32,767: every further entry that passes takes the place of the last kept one.
TEST(Main, ListsLongerThan32767EntriesKeepTheFirstAndTheLatestInTheLastPlace) {
    ChangerRun r;
    const std::string common = r.picture("common.png", 5);
    // These fill all places but one. "overtaken" takes place 32,767, and "last" then replaces it;
    // the missing entry after them must not replace anything.
    std::vector<std::string> entries(32766, "t, " + common);
    entries.push_back(r.picture("overtaken.png", 6));
    entries.push_back(r.picture("last.png", 7));
    entries.push_back(r.dir.file("missing.png"));
    const std::string list = r.list(entries);
    // With 32,767 kept entries, 0.99996 gives 32,765.7, the last of the common ones, and 0.9999999
    // gives 32,766.99, the last place. A width of 6 would mean that the overtaken entry was still
    // there.
    const std::pair<double, int> draws[] = {{0.0, 5}, {0.99996, 5}, {0.9999999, 7}};
    for (const auto& [draw, width] : draws) {
        r.random.draw = draw;
        r.desktop.calls.clear();
        EXPECT_EQ(r.run(list), 0) << draw;
        EXPECT_EQ(test::readPicture(r.bitmap).width(), width) << draw;
        // The common entries carry "t, " and the last one has no prefix, so the tiling follows the
        // picture drawn.
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, width == 5)) << draw;
    }
    EXPECT_TRUE(r.sink.messages.empty());
}

// The list is read a line at a time; the entries kept and drawn are those of the whole file
// read at once, for the same draws.
TEST(Main, TheDrawnEntryIsTheOneOfTheWholeListForEachDraw) {
    ChangerRun r;
    std::vector<std::string> pictures;
    for (int k = 0; k < 6; ++k)
        pictures.push_back(r.picture("p" + std::to_string(k) + ".png", 5 + k));
    struct Case {
        const char* what;
        int lines;
        // How many lines in ten, on average, name a file that does not exist. All the lists are
        // shorter than 32,767 lines, so the rule for the last place does not come into play.
        int missingInTen;
        std::string lineEnd;
        bool mark;
    };
    const Case cases[] = {
        {"short, all there", 7, 0, "\r\n", false},
        {"many pieces, nine in ten missing", 20000, 9, "\n", false},
        {"many pieces, CR ends, a mark", 9000, 5, "\r", true},
        {"a few kept in many missing", 4000, 10, "\r\n", false},
    };
    // A fixed seed, so each run of the test builds the same lists.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        // Written by hand, because the line ends and the mark vary from case to case.
        std::string bytes = (c.mark ? "\xEF\xBB\xBF" : "") + r.bitmap + c.lineEnd;
        std::vector<int> kept; // the picture of each kept entry, in file order
        for (int line = 0; line < c.lines; ++line) {
            const int picture = int(random() % pictures.size());
            const bool missing = int(random() % 10) < c.missingInTen && line != c.lines / 2;
            // Up to 63 blanks make the lines uneven in length, so line ends do not fall at regular
            // distances in the file. They also have to be skipped before the path.
            const std::string padding(random() % 64, ' ');
            bytes += "t," + padding +
                     (missing ? r.dir.file("gone-" + std::to_string(line) + ".png")
                              : pictures[std::size_t(picture)]) +
                     c.lineEnd;
            if (!missing)
                kept.push_back(picture);
        }
        test::writeBytes(r.dir.file("l.txt"), bytes);
        for (const double draw : {0.0, 0.123, 0.5, 0.77, 0.999999}) {
            r.random.draw = draw;
            // An assertion that ends the test, since after a failed run the bitmap could still be
            // the one of the draw before.
            ASSERT_EQ(r.run(r.dir.file("l.txt")), 0) << c.what << ' ' << draw;
            // The same choice made over the whole list at once: the count times the draw, rounded
            // down. With seven kept entries a draw of 0.77 gives 5.39, so index 5. A draw below 1
            // keeps the index inside the list.
            const std::size_t index = std::size_t(double(kept.size()) * draw);
            EXPECT_EQ(test::readPicture(r.bitmap).width(), 5 + kept[index])
                << c.what << ' ' << draw;
        }
    }
    EXPECT_TRUE(r.sink.messages.empty());
}

// The cap guards against sources without end: past it the list is not whole, and nothing
// changes. The file is refused by its size; a pipe is found out while it is read.
TEST(Main, AListPastTheCapIsTooLongAndChangesNothing) {
    for (const bool pipe : {false, true}) {
        ChangerRun r;
        test::writeBytes(r.bitmap, "old");
        const std::string picture = r.picture("p.png", 6);
        std::string bytes = r.bitmap + "\r\n";
        while (bytes.size() < 4096)
            bytes += picture + "\r\n";
        const std::string path = r.dir.file("l.txt");
        // Opened for reading and writing, the pipe has a writer that never closes it; the
        // bytes wait in it (they fit in its buffer).
        int writer = -1;
        if (pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            // Opening for both directions also keeps this call from waiting for a reader, as
            // opening a pipe only for writing would.
            writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        } else {
            test::writeBytes(path, bytes);
        }
        // One byte less than the list holds, the smallest excess there can be.
        const std::size_t cap = bytes.size() - 1;
        // Built here and not through the fixture's run(), which passes no cap.
        Main main(
            {r.sink, r.random, [] { return std::uint64_t{1}; }, r.desktop, r.dataFolder, cap});
        EXPECT_EQ(main.run(path), 1) << pipe;
        if (writer >= 0)
            ::close(writer);
        const ShownMessage tooLong{"The list file " + path + " is too long.", MessageIcon::Critical,
                                   "Glimmerfold"};
        EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{tooLong}) << pipe;
        EXPECT_EQ(test::readBytes(r.bitmap), "old");
        EXPECT_TRUE(r.desktop.calls.empty());
        // At the cap exactly it is read.
        if (!pipe) {
            // Together with the run above this fixes the limit to the byte: a list of exactly the
            // cap's size is read. Only the file is tried again, as the pipe's writer is closed by
            // now.
            Main atCap({r.sink, r.random, [] { return std::uint64_t{1}; }, r.desktop, r.dataFolder,
                        bytes.size()});
            r.sink.messages.clear();
            EXPECT_EQ(atCap.run(path), 0);
            EXPECT_TRUE(r.sink.messages.empty());
            EXPECT_EQ(test::readPicture(r.bitmap).width(), 6);
        }
    }
}

TEST(Main, AnUnprefixedPathWithACommaIsDrawn) {
    ChangerRun r;
    ::mkdir(r.dir.file("Holiday, June").c_str(), 0755);
    // The comma stands inside a folder name, behind more than a single letter, so the text before
    // it must not be taken for a style. The plain, untiled result shows that it was not.
    const std::string picture = r.picture("Holiday, June/sea.png", 6);
    EXPECT_EQ(r.run(r.list({picture})), 0);
    EXPECT_EQ(test::readPicture(r.bitmap).width(), 6);
    EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, false));
}

TEST(Main, FailuresAreReportedAndTheRunGoesOn) {
    ChangerRun r;
    test::writeBytes(r.dir.file("text.png"), "no picture");
    test::writeBytes(r.bitmap, "old");
    // A picture that is no picture: the old bitmap stays and is still set.
    EXPECT_EQ(r.run(r.list({"t, " + r.dir.file("text.png")})), 1);
    EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{error(481)});
    EXPECT_EQ(test::readBytes(r.bitmap), "old");
    // The desktop is called although drawing failed, with the tiling of the entry that was drawn.
    EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true));

    // A bitmap path in a missing folder, plain and mirrored.
    for (const std::string prefix : {"", "m, "}) {
        ChangerRun s;
        // The folder "gone" is not created, so the bitmap cannot be written. Both styles report
        // failure 76 once and go on to the desktop.
        s.bitmap = s.dir.file("gone/wall.bmp");
        EXPECT_EQ(s.run(s.list({prefix + s.picture("p.png", 8)})), 1) << prefix;
        EXPECT_EQ(s.sink.messages, std::vector<ShownMessage>{error(76)});
        // Without a prefix the entry is untiled; with "m, " it is tiled.
        EXPECT_EQ(s.desktop.calls, s.setBoth(s.bitmap, !prefix.empty()));
    }

    // A desktop that cannot store the path: reported, and the reload still runs.
    ChangerRun d;
    d.desktop.storeFails = true;
    EXPECT_EQ(d.run(d.list({d.picture("p.png", 8)})), 1);
    // Failure 5 is the InvalidCall that the fake desktop throws. It also makes the exit code 1,
    // though the picture was drawn and the reload ran.
    EXPECT_EQ(d.sink.messages, std::vector<ShownMessage>{error(5)});
    EXPECT_EQ(d.desktop.calls, d.setBoth(d.bitmap, false));
}

TEST(Main, AListThatCannotBeReadReportsEachStepOnceAndEnds) {
    test::TempDir dir;
    ::mkdir(dir.file("folder.txt").c_str(), 0755);
    // A device would never end; it is refused before it is read.
    for (const std::string& list : {dir.file("folder.txt"), std::string("/dev/zero")}) {
        ChangerRun r;
        EXPECT_EQ(r.run(list), 1);
        // Open, line 1 and the check pass's test; with nothing to draw nothing is written or
        // set.
        const ShownMessage noPicture{"No picture of file list " + list +
                                         " was found.\r\nThe wallpaper was left as it was.",
                                     MessageIcon::Critical, "Glimmerfold"};
        EXPECT_EQ(r.sink.messages,
                  (std::vector<ShownMessage>{error(75), kFileAccess, kFileAccess, noPicture}))
            << list;
        EXPECT_TRUE(r.desktop.calls.empty());
    }
}

TEST(Main, ARelativeBitmapPathReachesTheDesktopAbsolute) {
    ChangerRun r;
    ::mkdir(r.dir.file("sub").c_str(), 0755);
    r.bitmap = "sub/wall.bmp";
    const std::string list = r.list({"t, " + r.picture("p.png", 4)});
    const auto before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back below. The check in
    // between is an EXPECT, which lets a failing test reach that line.
    std::filesystem::current_path(r.dir.path());
    EXPECT_EQ(r.run(list), 0);
    std::filesystem::current_path(before);
    EXPECT_EQ(test::readPicture(r.dir.file("sub/wall.bmp")).width(), 4);
    // Resolved through canonical() because the system reports the working folder with its links
    // resolved, and the temporary folder may be reached through one.
    const std::string absolute =
        std::filesystem::canonical(r.dir.path()).string() + "/sub/wall.bmp";
    EXPECT_EQ(r.desktop.calls, r.setBoth(absolute, true));
}

TEST(Main, AnEmptyBitmapPathIsTheFileAccessError) {
    ChangerRun r;
    r.bitmap = "";
    EXPECT_EQ(r.run(r.list({"t, " + r.picture("p.png", 4)})), 1);
    EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{kFileAccess});
    // An empty path still goes to both desktop calls, as after other failures while drawing.
    EXPECT_EQ(r.desktop.calls, r.setBoth("", true));
}

TEST(Main, MirrorShowsEveryFailureInItsOwnFormFailure52Included) {
    // The command-line text belongs to Main's handler; Mirror handles its failures itself.
    for (const std::string name : {"", "wall*.bmp"}) {
        ChangerRun r;
        // The empty name is kept empty, since joining it to the folder would make it a path.
        r.bitmap = name.empty() ? "" : r.dir.file(name);
        // No file called "wall*.bmp" exists here, so the name is a pattern and fails, unlike the
        // existing "wall?.bmp" in the test of names used as written.
        EXPECT_EQ(r.run(r.list({"m, " + r.picture("p.png", 4)})), 1) << name;
        EXPECT_EQ(r.sink.messages, std::vector<ShownMessage>{error(52)}) << name;
        EXPECT_EQ(r.desktop.calls, r.setBoth(r.bitmap, true)) << name;
    }
}

} // namespace
} // namespace glimmer
