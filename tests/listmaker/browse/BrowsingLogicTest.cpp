/*
 * Checks the code beneath the browsing lists without opening a window: path text, name order,
 * folder reading, volumes, dropped files, twips and the icon. Most tests feed literal tables or
 * strings and compare results, while the folder tests share a fixture that builds a real tree in a
 * temporary folder before each test. Expected failures pass through one helper that turns a thrown
 * Failure into its number, so that a test can compare it with a named constant. The drop and icon
 * tests ask for the Qt application before they touch Qt objects.
 */
#include "listmaker/ListMakerIcon.h"
#include "listmaker/browse/FolderListModel.h"
#include "listmaker/browse/VolumeModel.h"
#include "listmaker/display/Twips.h"
#include "listmaker/readers/DropData.h"
#include "listmaker/readers/FolderReader.h"
#include "listmaker/readers/NameOrder.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"
#include "platform/messages/QtApplicationOnDemand.h"
#include "tests/support/TempDir.h"

#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {
namespace {

using test::TempDir;
using test::writeBytes;
using ::testing::ElementsAre;

// Runs the step and gives the number of the Failure it throws, or 0 when it finishes normally. Any
// other exception type passes through and fails the test.
int failureNumberOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

TEST(PathText, NormalizesAndSplitsPaths) {
    struct Case {
        std::string in, normalized, container;
    };
    // The container is cut from the text as given, not from its normalized form: "//a//b/./c/../d"
    // loses only "/d" and keeps the rest untouched. A slash at the end does not count as an empty
    // last name, so "/a/b/" is held by "/a", not by "/a/b".
    const Case cases[] = {
        {"/", "/", "/"},
        {"/a/b/", "/a/b", "/a"},
        {"//a//b/./c/../d", "/a/b/d", "//a//b/./c/.."},
        {"/../x", "/x", "/.."},
        {"/pic.bmp", "/pic.bmp", "/"},
        {"/media/usb/pic.bmp", "/media/usb/pic.bmp", "/media/usb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathText::normalized(c.in), c.normalized) << c.in;
        EXPECT_EQ(PathText::containingFolder(c.in), c.container) << c.in;
    }
    // A relative path is resolved against the working directory. Both sides go through normalized,
    // so the test does not depend on where it is started.
    EXPECT_EQ(PathText::normalized("rel/x"),
              PathText::normalized(std::filesystem::current_path().string() + "/rel/x"));
    // Ancestors run from the root downwards and leave out the path itself, which is why "/" has
    // none.
    EXPECT_THAT(PathText::ancestors("/a/b/c"), ElementsAre("/", "/a", "/a/b"));
    EXPECT_TRUE(PathText::ancestors("/").empty());
    EXPECT_TRUE(PathText::isWithin("/home/x", "/home"));
    EXPECT_TRUE(PathText::isWithin("/home", "/home"));
    // A shared text prefix is not enough: "/homes/x" begins with "/home", but the next character
    // must be a slash. The root needs its own case, as it already ends in one.
    EXPECT_FALSE(PathText::isWithin("/homes/x", "/home"));
    EXPECT_TRUE(PathText::isWithin("/anything", "/"));
}

TEST(NameOrder, FoldsCaseAndBreaksTiesByBytes) {
    std::vector<std::string> names = {"b",
                                      "\xC3\x84rger",
                                      "B",
                                      "a",
                                      "\xFF"
                                      "raw",
                                      "\xC3\xA4pfel",
                                      "Zeta",
                                      "\xC3\xA4rger"};
    // "B" and "b" have the same folded key, so their bytes decide: 0x42 comes before 0x62. In the
    // same way "Ärger" (C3 84) comes before "ärger" (C3 A4), and "äpfel" precedes both because p
    // comes before r.
    NameOrder::sort(names);
    // "Ä" folds to "ä", which sorts after every ASCII letter by its UTF-8 bytes; the name that is
    // no UTF-8 keeps its own bytes (0xFF) and so comes last.
    EXPECT_THAT(names,
                ElementsAre("a", "B", "b", "Zeta", "\xC3\xA4pfel", "\xC3\x84rger", "\xC3\xA4rger",
                            "\xFF"
                            "raw"));
    std::vector<std::string> equalKeys = {"b", "B"};
    // The input stands in the wrong order, so a sort that merely left equal keys where they were
    // would fail here.
    NameOrder::sort(equalKeys);
    EXPECT_THAT(equalKeys, ElementsAre("B", "b"));
}

class FolderReaderTest : public ::testing::Test {
protected:
    // The tree mixes upper and lower case to show folded ordering, and holds one name with the
    // byte 0xE9, which is not valid UTF-8 and must come back unchanged. One link leads to a folder
    // that exists, the other to nothing.
    void SetUp() override {
        std::filesystem::create_directories(dir.file("Sub"));
        std::filesystem::create_directories(dir.file("alpha"));
        std::filesystem::create_directories(dir.file(".cache"));
        writeBytes(dir.file("b.bmp"), "x");
        writeBytes(dir.file("A.bmp"), "x");
        writeBytes(dir.file(".hidden.bmp"), "x");
        writeBytes(dir.file("caf\xE9.bmp"), "x");
        std::filesystem::create_directory_symlink(dir.file("Sub"), dir.file("linked"));
        std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
    }
    TempDir dir;
};

TEST_F(FolderReaderTest, SplitsFoldersFromFilesWithoutHiddenNames) {
    // Links are followed before sorting into kinds: "linked" leads to a folder and counts as one,
    // while "dangling" leads nowhere and is listed among the files. Names with a leading dot are
    // in neither list.
    EXPECT_THAT(FolderReader::read(dir.path(), EntryKind::Folders),
                ElementsAre("alpha", "linked", "Sub"));
    EXPECT_THAT(FolderReader::read(dir.path(), EntryKind::Files),
                ElementsAre("A.bmp", "b.bmp", "caf\xE9.bmp", "dangling"));
}

TEST_F(FolderReaderTest, FailsOnWhatIsNoFolder) {
    // A missing path and a path that is a file give the same failure number. Only a folder that
    // exists but cannot be read gives a different one.
    EXPECT_EQ(failureNumberOf([&] { FolderReader::read(dir.file("gone"), EntryKind::Files); }),
              Failure::PathNotFound);
    EXPECT_EQ(failureNumberOf([&] { FolderReader::read(dir.file("A.bmp"), EntryKind::Files); }),
              Failure::PathNotFound);
    // Root may read a folder whatever its mode bits say, so the access failure can only be
    // provoked as an ordinary user.
    if (::geteuid() != 0) {
        ::chmod(dir.file("alpha").c_str(), 0);
        EXPECT_EQ(
            failureNumberOf([&] { FolderReader::read(dir.file("alpha"), EntryKind::Folders); }),
            Failure::PathFileAccess);
    }
}

// Subfolders count from 0, the open folder is -1 and its ancestors go on from -2 up to the root.
// Rows run from the root down, so row = list index + ancestors + 1. With 3 ancestors, "/" is index
// -4 in row 0, the open folder is index -1 in row 3 and "alpha" is index 0 in row 4.
TEST_F(FolderReaderTest, FolderListModelCountsAncestorsNegative) {
    FolderListModel listing;
    EXPECT_EQ(listing.rowCount(), 0);
    // The detour through "Sub/../" shows that open() normalizes the path before it keeps it.
    listing.open(dir.file("Sub/../"));
    const auto above = PathText::ancestors(dir.path());
    const int ancestors = static_cast<int>(above.size());
    EXPECT_EQ(listing.path(), dir.path());
    EXPECT_EQ(listing.listCount(), 3);
    EXPECT_EQ(listing.rowCount(), ancestors + 1 + 3);
    EXPECT_EQ(listing.list(0), dir.file("alpha"));
    EXPECT_EQ(listing.list(2), dir.file("Sub"));
    EXPECT_EQ(listing.list(-1), dir.path());
    EXPECT_EQ(listing.list(-2), above.back());
    EXPECT_EQ(listing.list(-1 - ancestors), "/");
    // One step past either end throws. rowOfListIndex answers the same bad index with -1 instead,
    // which there means no row, whereas -1 from listIndexOfRow is the open folder.
    EXPECT_EQ(failureNumberOf([&] { listing.list(3); }), Failure::InvalidCall);
    EXPECT_EQ(failureNumberOf([&] { listing.list(-2 - ancestors); }), Failure::InvalidCall);
    EXPECT_EQ(listing.rowOfListIndex(-1 - ancestors), 0);
    EXPECT_EQ(listing.listIndexOfRow(ancestors), -1);
    EXPECT_EQ(listing.rowOfListIndex(3), -1);
    EXPECT_EQ(listing.rowName(0), "/");
    EXPECT_EQ(listing.rowName(ancestors + 1), "alpha");
    // Down to the open folder the depth equals the row. Its subfolders are siblings, so the last
    // of the three has the same depth as the first, ancestors + 1.
    EXPECT_EQ(listing.rowDepth(ancestors), ancestors);
    EXPECT_EQ(listing.rowDepth(ancestors + 3), ancestors + 1);
    EXPECT_TRUE(listing.rowIsOpen(ancestors));
    EXPECT_FALSE(listing.rowIsOpen(ancestors + 1));

    // A failed open keeps what was shown.
    EXPECT_NE(failureNumberOf([&] { listing.open(dir.file("A.bmp")); }), 0);
    EXPECT_EQ(listing.path(), dir.path());
    EXPECT_EQ(listing.listCount(), 3);
}

TEST(VolumeModel, ListsRealVolumesAndFindsTheLongestMountPoint) {
    // The fifth field is the mount point and the word after " - " the file system type; \040 is
    // the octal escape for a space. The tmpfs on /tmp is kept but the one on /run is not, the
    // squashfs is dropped, and so is the ext4 volume below the hidden folder .cache. The line that
    // does not parse is skipped and the second /home adds no second entry.
    const std::string mountInfo = "22 1 0:21 / /proc rw - proc proc rw\n"
                                  "23 1 0:22 / /sys rw - sysfs sysfs rw\n"
                                  "24 1 8:2 / /home rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                                  "25 24 8:3 / /home/al/My\\040Disk rw - vfat /dev/sdb1 rw\n"
                                  "26 1 0:23 / /tmp rw - tmpfs tmpfs rw\n"
                                  "27 1 0:24 / /run rw - tmpfs tmpfs rw\n"
                                  "28 1 0:25 / /run/media/al/USB rw - exfat /dev/sdc1 rw\n"
                                  "29 1 7:1 / /snap/core/12 ro - squashfs /dev/loop1 ro\n"
                                  "30 1 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                                  "31 1 0:27 / /dev/pts rw - devpts devpts rw\n"
                                  "32 24 0:28 / /home/al/.cache/mnt rw - ext4 /dev/sdd rw\n"
                                  "garbage line\n"
                                  "33 1 8:5 / /home rw - ext4 /dev/sda5 rw\n";
    const std::vector<std::string> points = VolumeModel::fromMountInfo(mountInfo);
    // "/" is in although no line names it.
    EXPECT_THAT(points, ElementsAre("/", "/home", "/home/al/My Disk", "/run/media/al/USB", "/tmp"));
    VolumeModel table;
    table.setVolumes(points);
    struct Case {
        std::string path, volume;
    };
    // The deepest mount point that holds the path wins, so "My Disk" beats "/home" for what lies
    // inside it. "/homes/x" falls back to "/" because whole names are compared.
    const Case cases[] = {{"/home/al/pic.bmp", "/home"},
                          {"/home/al/My Disk/x/y", "/home/al/My Disk"},
                          {"/home", "/home"},
                          {"/homes/x", "/"},
                          {"/tmp/glimmer", "/tmp"},
                          {"/", "/"}};
    for (const auto& c : cases)
        EXPECT_EQ(table.volumeOf(c.path), c.volume) << c.path;
    EXPECT_THAT(VolumeModel::fromMountInfo(""), ElementsAre("/"));
    EXPECT_EQ(VolumeModel::current().front(), "/");

    // A volume shown stays a row after it went away, but holds no path any more.
    table.setVolumes({"/", "/tmp"}, "/home");
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.mountPoint(1), "/home");
    EXPECT_EQ(table.index(1).data().toString(), QStringLiteral("/home"));
    EXPECT_EQ(table.rowOf("/tmp"), 2);
    EXPECT_EQ(table.rowOf("/run"), -1);
    EXPECT_EQ(table.volumeOf("/home/al"), "/");
    // Once "/tmp" is the volume to keep, nothing holds the vanished "/home" any longer and its row
    // goes, leaving two.
    table.keep("/tmp");
    EXPECT_EQ(table.rowCount(), 2);
}

TEST(DropData, ReadsLocalFilesKeepingTheirBytes) {
    ensureQtApplication();
    QMimeData mime;
    // The list is given as raw bytes because %E9 alone is not valid UTF-8. Of its six lines three
    // count: the comment, the web address and the file on another host drop out, while "localhost"
    // and the form with a single slash are local.
    mime.setData(QStringLiteral("text/uri-list"),
                 "file:///tmp/caf%E9.bmp\r\n# a comment\r\nhttp://example.org/x.bmp\r\n"
                 "file://otherhost/share/y.bmp\r\nfile://localhost/tmp/a%20b\r\nfile:/tmp/c\r\n");
    const DropData data = DropData::fromMime(mime);
    ASSERT_EQ(data.fileCount(), 3u);
    EXPECT_EQ(data.Files(1), "/tmp/caf\xE9.bmp");
    EXPECT_EQ(data.Files(2), "/tmp/a b");
    EXPECT_EQ(data.Files(3), "/tmp/c");
    // Files are numbered from 1, so with three files both 0 and 4 are out of range.
    EXPECT_EQ(failureNumberOf([&] { data.Files(0); }), Failure::InvalidCall);
    EXPECT_EQ(failureNumberOf([&] { data.Files(4); }), Failure::InvalidCall);

    QMimeData urls;
    // Here Qt encodes the URL itself, so each é arrives as the two bytes C3 A9.
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/\u00e9t\u00e9.bmp"))});
    EXPECT_EQ(DropData::fromMime(urls).Files(1), "/tmp/\xC3\xA9t\xC3\xA9.bmp");

    QMimeData webOnly;
    webOnly.setUrls({QUrl(QStringLiteral("https://example.org/x.bmp"))});
    const DropData none = DropData::fromMime(webOnly);
    EXPECT_EQ(none.fileCount(), 0u);
    EXPECT_EQ(failureNumberOf([&] { none.Files(1); }), Failure::InvalidCall);
    QMimeData textOnly;
    // Plain text is not a file list, even when it reads like a file URL.
    textOnly.setText(QStringLiteral("file:///tmp/x.bmp"));
    EXPECT_EQ(DropData::fromMime(textOnly).fileCount(), 0u);
}

TEST(Twips, ConvertsThroughTheLogicalDpi) {
    struct Case {
        double dpi, perPixel;
        int twips, pixels;
    };
    // An inch has 1440 twips, so 120 DPI gives 1440 / 120 = 12 twips a pixel. Pixels are rounded
    // to the nearest: 5715 / 12 = 476.25 becomes 476 and 315 / 10 = 31.5 becomes 32. A DPI of zero
    // or below falls back to 15 twips.
    const Case cases[] = {{96, 15, 11970, 798}, {120, 12, 5715, 476}, {144, 10, 315, 32},
                          {192, 7.5, 75, 10},   {0, 15, 5715, 381},   {-1, 15, 15, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Twips::perPixelAt(c.dpi), c.perPixel) << c.dpi;
        EXPECT_EQ(Twips(Twips::perPixelAt(c.dpi)).toPixels(c.twips), c.pixels) << c.dpi;
    }
    // No screen counts as 96 DPI: 15 twips a pixel.
    EXPECT_EQ(Twips::of(nullptr).toPixels(1500), 100);
}

TEST(ListMakerIcon, DrawsBothSizesInSixteenColoursAsAMirrorBlock) {
    ensureQtApplication();
    for (const int size : {32, 16}) {
        const QImage image = ListMakerIcon::image(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_LE(image.colorCount(), 16);
        // colorCount() gives the size of the colour table and is 0 for an image without one, so
        // the colours really drawn are counted too. The lower bound of 5 catches an image that is
        // blank or nearly so.
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                colours.insert(image.pixel(x, y));
        }
        EXPECT_GE(colours.size(), 5) << size;
        EXPECT_LE(colours.size(), 16) << size;
        // Inside the frame the four quarters mirror one another.
        const int frame = size >= 32 ? 2 : 1;
        const QImage inner = image.copy(frame, frame, size - 2 * frame, size - 2 * frame);
        // Both sides are converted to one format so that colours are compared, not table indexes
        // or storage formats. A size of 32 leaves 28 by 28 pixels inside the frame, a size of 16
        // leaves 14 by 14.
        EXPECT_EQ(inner.convertToFormat(QImage::Format_RGB32),
                  inner.mirrored(true, false).convertToFormat(QImage::Format_RGB32))
            << size;
        EXPECT_EQ(inner.convertToFormat(QImage::Format_RGB32),
                  inner.mirrored(false, true).convertToFormat(QImage::Format_RGB32))
            << size;
    }
    const QIcon icon = ListMakerIcon::icon();
    EXPECT_THAT(icon.availableSizes(),
                ::testing::UnorderedElementsAre(QSize(32, 32), QSize(16, 16)));
}

} // namespace
} // namespace glimmer
