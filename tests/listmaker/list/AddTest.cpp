/*
 * Drives the editor through the ways entries enter and leave the list: selected files, a
 * highlighted folder with the tree below it, dropped data and removal. A test typically makes
 * files in the fixture's directory, opens a folder, sets a selection or highlight and calls one
 * editor action. It then compares entries() and lines() with what is expected, so the list and the
 * view of it must stay in step. The folder walks can be watched or made to fail through
 * setFolderOpener, which replaces the call that opens each folder.
 */
#include "tests/listmaker/list/EditorFixture.h"

#include "listmaker/readers/DropData.h"

#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;

class Adding : public EditorFixture {};

TEST_F(Adding, TheSameFileTwiceByStyleAndLetterCase) {
    // Two names that differ only by letter case need a file system that tells them apart.
    make("pics/SEA.jpg");
    make("pics/sea.jpg");
    make("pics/sky.jpg");
    const std::string pics = dir.file("pics/");
    struct Case {
        const char* name;
        std::string firstPrefix;
        std::vector<int> firstSelection;
        std::string secondPrefix;
        std::vector<int> secondSelection;
        Entries expected;
    };
    // Sorted without regard to case: SEA.jpg, sea.jpg, sky.jpg.
    const Case cases[] = {
        {"same style", "m, ", {2}, "m, ", {2}, {"m, " + pics + "sky.jpg"}},
        {"other style",
         "m, ",
         {2},
         "t, ",
         {2},
         {"m, " + pics + "sky.jpg", "t, " + pics + "sky.jpg"}},
        {"other letter case", "", {1}, "", {0, 2}, {pics + "sea.jpg", pics + "sky.jpg"}},
    };
    // The prefix belongs to what is compared, so sky.jpg goes in once under "m, " and again under
    // "t, ". In the last case SEA.jpg is refused because sea.jpg is there, yet sky.jpg after it is
    // still added: a duplicate among selected files does not end the adding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, or entries of the case before would count as duplicates.
        state.cNames = std::make_shared<BackgroundList>();
        open(dir.file("pics"));
        state.sPrefix = c.firstPrefix;
        controls->selectOnly(c.firstSelection);
        editor->addSelectedFiles();
        state.sPrefix = c.secondPrefix;
        controls->selectOnly(c.secondSelection);
        editor->addSelectedFiles();
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(lines(), c.expected);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Adding, NoFileSelectedAddsNothingButRebuildsTheView) {
    make("pics/a.jpg");
    state.cNames->add("m, /old.jpg");
    open(dir.file("pics"));
    editor->refreshList();
    // The selected row is the probe: it can only be found unselected afterwards if the view was
    // rebuilt, as the lines themselves do not change.
    box.setSelected(0, true);
    controls->selectOnly({});
    editor->addSelectedFiles();
    EXPECT_EQ(lines(), Entries{"m, /old.jpg"});
    EXPECT_TRUE(box.selectedRows().empty());
}

TEST_F(Adding, DirectoryByWhatIsHighlighted) {
    make("top/a.jpg");
    make("top/other/c.jpg");
    make("top/sub/b.jpg");
    make("top/sub/deep/d.jpg");
    const std::string top = dir.file("top");
    struct Case {
        int highlighted; // Other is 0, sub is 1; -1 the open folder, -2 its parent
        Entries expected;
    };
    // A folder's own files come before those of its subfolders, and the subfolders follow by name.
    const Entries everything = {"m, " + top + "/a.jpg", "m, " + top + "/other/c.jpg",
                                "m, " + top + "/sub/b.jpg", "m, " + top + "/sub/deep/d.jpg"};
    // A highlight on a subfolder takes that subfolder's tree. The open folder and the rows above
    // it all take the open folder's tree, so -2 does not add the parent's.
    const Case cases[] = {
        {1, {"m, " + top + "/sub/b.jpg", "m, " + top + "/sub/deep/d.jpg"}},
        {-1, everything},
        {-2, everything},
        {-3, everything},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highlighted);
        state.cNames = std::make_shared<BackgroundList>();
        open(top);
        // Cleared first, so that finding the first file selected at the end is the action's doing.
        controls->setFileSelected(0, false);
        controls->highlight(c.highlighted);
        editor->addSelectedDirectory();
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(lines(), c.expected);
        // Both lists end where they were, the file list with its first file selected.
        EXPECT_EQ(controls->dirPath(), top);
        EXPECT_EQ(controls->filePath(), top);
        EXPECT_TRUE(controls->fileSelected(0));
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Adding, TreeAInDepthFirstOrder) {
    // Files and folders are made out of order, so the expected order can't come from the order of
    // creation. The hidden file and everything in the hidden folder stay out, while notes.txt goes
    // in: the walk does not pick by extension.
    make("A/2.jpg");
    make("A/1.jpg");
    make("A/.hidden.jpg");
    make("A/notes.txt");
    make("A/C/y.jpg");
    make("A/B/x.jpg");
    folder("A/.cache");
    make("A/.cache/z.jpg");
    const std::string a = dir.file("A");
    open(dir.path());
    controls->highlight(0);
    state.sPrefix = "t, ";
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(),
              (Entries{"t, " + a + "/1.jpg", "t, " + a + "/2.jpg", "t, " + a + "/notes.txt",
                       "t, " + a + "/B/x.jpg", "t, " + a + "/C/y.jpg"}));
    EXPECT_EQ(controls->dirPath(), dir.path());
}

TEST_F(Adding, AWalkEntersEachFolderOnceAndReadsItOnce) {
    make("A/1.jpg");
    make("A/B/x.jpg");
    make("A/C/y.jpg");
    make("Outside/o.jpg");
    const std::string a = dir.file("A");
    fs::create_directory_symlink(a, a + "/loop");                  // back to an ancestor
    fs::create_directory_symlink(a + "/B", a + "/C/toB");          // to a folder walked already
    fs::create_directory_symlink(dir.file("Outside"), a + "/out"); // out of the tree
    open(a);
    std::vector<std::string> opened;
    // Notes each name and then opens it for real. The name is relative to the folder descriptor
    // given with it; only the starting folder comes as a full path.
    editor->setFolderOpener([&](int at, const char* name) {
        opened.emplace_back(name);
        return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    editor->addSelectedDirectory();
    // The file behind the link that leads outside is listed by the path through the link, a +
    // "/out/o.jpg", not by its real place. The links "loop" and "toB" add nothing, as their
    // folders were walked already.
    EXPECT_EQ(entries(), (Entries{"m, " + a + "/1.jpg", "m, " + a + "/B/x.jpg",
                                  "m, " + a + "/C/y.jpg", "m, " + a + "/out/o.jpg"}));
    // Each name opened once, each below the folder that holds it; the links to folders
    // walked already are opened to be known, and no ancestor is listed again.
    EXPECT_EQ(opened, (Entries{a, "B", "C", "toB", "loop", "out"}));
    EXPECT_EQ(controls->dirPath(), a);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Adding, AFolderThatCantBeReadIsPassedOver) {
    make("A/1.jpg");
    make("A/B/x.jpg");
    make("A/C/y.jpg");
    const std::string a = dir.file("A");
    open(a);
    // As a folder without permission fails, also for root.
    editor->setFolderOpener([](int at, const char* name) {
        // Fails as openat would, with -1 and errno set. Only B is lost: its sibling C is still
        // walked, and no message is shown.
        if (std::string_view(name) == "B") {
            errno = EACCES;
            return -1;
        }
        return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(), (Entries{"m, " + a + "/1.jpg", "m, " + a + "/C/y.jpg"}));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(controls->dirPath(), a);
}

TEST_F(Adding, AFolderWithoutPermissionIsPassedOver) {
    // Permission bits don't hold root back, so B would be read and the expectation would not
    // apply.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    make("A/1.jpg");
    make("A/B/x.jpg");
    make("A/C/y.jpg");
    const std::string a = dir.file("A");
    fs::permissions(a + "/B", fs::perms::none);
    open(a);
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(), (Entries{"m, " + a + "/1.jpg", "m, " + a + "/C/y.jpg"}));
}

// Deeper than any path may be: every level's file is added, down to the bottom.
TEST_F(Adding, ATreeDeeperThanAPathMayBeIsWalkedToItsBottom) {
    const std::string top = folder("deep");
    std::string path = top;
    Entries expected;
    // The tree is built through folder descriptors with one-part names, because system calls
    // refuse a full path longer than PATH_MAX.
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Each level adds the 11 characters of "/level-deep", so 450 levels give 4950, above the 4096
    // that Linux allows.
    for (int level = 0; level < 450; ++level) {
        const int file = ::openat(fd, "p.jpg", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ::close(file);
        expected.push_back("m, " + path + "/p.jpg");
        ASSERT_EQ(::mkdirat(fd, "level-deep", 0755), 0);
        const int next = ::openat(fd, "level-deep", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        // The parent was closed just before, so the building holds one folder open at a time, not
        // 450.
        fd = next;
        path += "/level-deep";
    }
    ::close(fd);
    // Makes sure the tree really is too deep for a path; otherwise the test would prove nothing.
    ASSERT_GT(path.size(), std::size_t(PATH_MAX));
    open(top);
    editor->addSelectedDirectory();
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(controls->dirPath(), top);
    // The quotes keep the path one word for the shell.
    ASSERT_EQ(std::system(("rm -rf '" + top + "'").c_str()), 0);
}

// A kernel file system holds no pictures: a walk that starts there adds nothing.
TEST_F(Adding, AWalkStartedOnAKernelFileSystemAddsNothing) {
    if (!fs::is_directory("/proc/sys"))
        GTEST_SKIP() << "no /proc/sys here";
    open("/proc/sys");
    editor->addSelectedDirectory();
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(controls->dirPath(), "/proc/sys");
}

TEST_F(Adding, AHighlightedFolderThatIsGoneShowsItsFailure) {
    make("A/1.jpg");
    make("A/B/x.jpg");
    const std::string a = dir.file("A");
    open(a);
    controls->highlight(0);
    // Removed after it was listed and highlighted, so the controls still point at it when the
    // action starts. Unlike a folder that fails further down in a walk, a missing starting folder
    // is reported.
    fs::remove_all(a + "/B");
    editor->addSelectedDirectory();
    EXPECT_EQ(messageTexts(), Entries{"Path not found"});
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(controls->dirPath(), a);
}

// The caller owns the returned object; the cases below wrap it in a unique_ptr at once.
QMimeData* urlsOf(const Entries& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const auto& path : paths)
        urls << QUrl::fromLocalFile(pathText(path));
    data->setUrls(urls);
    return data;
}

TEST_F(Adding, DropsStopAtTheFirstItemAlreadyListed) {
    state.cNames->add("m, /p/b.jpg");
    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        Entries expected;
    };
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("/p/e.jpg"));
    auto raw = std::make_unique<QMimeData>();
    // %E9 stands for a single byte that is not valid UTF-8 on its own. The entry must keep exactly
    // that byte, "\xE9". The second address is listed already and adds nothing.
    raw->setData(QStringLiteral("text/uri-list"), "file:///p/caf%E9.jpg\r\nfile:///p/b.jpg\r\n");
    Case cases[] = {
        {"second already there",
         std::unique_ptr<QMimeData>(urlsOf({"/p/a.jpg", "/P/B.JPG", "/p/c.jpg"})),
         {"m, /p/b.jpg", "m, /p/a.jpg"}},
        {"a folder",
         std::unique_ptr<QMimeData>(urlsOf({dir.path()})),
         {"m, /p/b.jpg", "m, /p/a.jpg", "m, " + dir.path()}},
        {"no list of files", std::move(text), {"m, /p/b.jpg", "m, /p/a.jpg", "m, " + dir.path()}},
        {"bytes that are not UTF-8",
         std::move(raw),
         {"m, /p/b.jpg", "m, /p/a.jpg", "m, " + dir.path(), "m, /p/caf\xE9.jpg"}},
    };
    // The cases share one list and build on each other, so their order matters and each
    // expectation includes what the earlier ones added. In the first, /P/B.JPG matches /p/b.jpg
    // without regard to case, and /p/c.jpg after it is never added. A dropped folder becomes an
    // entry itself; its contents are not walked.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected before each drop, so the empty selection afterwards shows a rebuilt view even
        // when the drop held no files.
        box.setSelected(0, true);
        editor->dropOnList(DropData::fromMime(*c.data));
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(lines(), c.expected);
        EXPECT_TRUE(box.selectedRows().empty());
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Adding, RemoveTakesTheSelectedLinesOutOfBoth) {
    for (const char* entry : {"a", "b", "c", "d", "e", "f"})
        state.cNames->add(entry);
    // A second owner of the same list. Removal has to change the object in place: a new list put
    // into state would leave this one with six entries.
    std::shared_ptr<const BackgroundList> slideshow = state.cNames;
    editor->refreshList();
    // With nothing selected, removing must leave all six lines.
    editor->removeSelected();
    EXPECT_EQ(lines(), (Entries{"a", "b", "c", "d", "e", "f"}));
    // Rows count from 0, so these are "a", "c" and "f".
    for (int row : {0, 2, 5})
        box.setSelected(row, true);
    editor->removeSelected();
    EXPECT_EQ(entries(), (Entries{"b", "d", "e"}));
    EXPECT_EQ(lines(), entries());
    EXPECT_EQ(slideshow->count(), 3u); // the very same object
    EXPECT_TRUE(box.selectedRows().empty());
}

} // namespace
} // namespace glimmer::test
