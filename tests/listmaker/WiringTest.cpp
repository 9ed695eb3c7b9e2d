#include "listfile/ListWriter.h"
#include "listmaker/browse/DropListView.h"
#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "listmaker/browse/VolumeModel.h"
#include "listmaker/browse/WindowBrowsingControls.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/frmShow.h"
#include "listmaker/frmGetFile.h"
#include "listmaker/list/BackgroundList.h"
#include "tests/listmaker/WindowUnderTest.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/listmaker/list/ScriptedDialogUser.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using test::pathText;
using test::readBytes;
using test::writeBytes;
using ::testing::ElementsAre;
using Entries = std::vector<std::string>;

// Small and fixed, because the preview test computes its expected pictures for this same size and
// compares them pixel by pixel.
const QSize displaySize(40, 30);

// The window over a temporary folder that is a volume of its own, so start-up opens it; the
// program's folder is hidden in it and shows in neither list.
class Wiring : public ::testing::Test {
protected:
    // The application object has to exist before a widget is built, and the program's folder
    // before open() names it in the setup.
    void SetUp() override {
        test::ensureApplication();
        fs::create_directories(dir.file(".data/glimmerfold"));
    }
    // Destroying the window may leave objects waiting on deleteLater. No event loop runs after the
    // test, so their deletion is forced here, while the sinks and the timer they might still use
    // are alive.
    void TearDown() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hands the window the addresses of the fixture's own members, so a test can script them
    // before an action and read them after it. Calling it again in one test replaces the window,
    // and references to the earlier one then dangle.
    test::WindowUnderTest& open() {
        frmGetFile::Setup setup;
        setup.programFolder = dir.file(".data/glimmerfold");
        // Two lines in the form of Linux's mountinfo: the root as mount 1, and the temporary
        // folder as mount 2 below it on a device of its own. Fields are split at spaces, so the
        // folder's path must hold none.
        const std::string mounts =
            "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / " + dir.path() + " rw - ext4 x rw\n";
        // The text is captured by copy because the window may ask for the volumes again after
        // open() has returned.
        setup.volumes = [mounts] { return VolumeModel::fromMountInfo(mounts); };
        setup.endProgram = [this] { ++endings; };
        setup.messages = &messages;
        setup.displayMessages = &displayMessages;
        setup.displayTimer = &timer;
        // Takes the place of the window's own way of showing the display, so its size does not
        // depend on the screen the tests run on.
        setup.displayHooks.showWindow = [](QWidget& display) {
            display.setGeometry(QRect(QPoint(0, 0), displaySize));
            display.show();
        };
        setup.dialogUser = &dialogs;
        // The new window is complete before the assignment destroys the one held until then, so on
        // a second call both exist for a moment.
        window = std::make_unique<test::WindowUnderTest>(std::move(setup));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    template <class T = QPushButton> T& control(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void click(const char* name) { QTest::mouseClick(&control(name), Qt::LeftButton); }
    // The Latin-1 bytes are a temporary that lives until the whole statement ends, so the name
    // pointer stays valid through the click.
    void chooseStyle(int index) {
        QTest::mouseClick(&control<QRadioButton>(QString("optStyle(%1)").arg(index).toLatin1()),
                          Qt::LeftButton);
    }
    // Goes through key events rather than setText, so validators and signals for edited text act
    // as they do for a user. The old text is selected and deleted first, as keyClicks would
    // otherwise add to it.
    void type(const char* box, const QString& text) {
        auto& edit = control<QLineEdit>(box);
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }

    // A plain click on the first, Ctrl+clicks on the others.
    static void selectRows(QAbstractItemView& view, const std::vector<int>& rows) {
        // The plain click drops whatever was selected before, so the rows given end up as the
        // whole selection. With no rows nothing is clicked and the old selection stays.
        for (std::size_t i = 0; i < rows.size(); ++i)
            test::clickRow(view, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    // Rows are looked up by the name shown, so callers need not know the sort order. The order of
    // the names is the order of the clicks.
    void selectFiles(const std::vector<QString>& names) {
        std::vector<int> rows;
        for (const auto& name : names)
            rows.push_back(test::rowOfName(window->file1(), name));
        selectRows(window->file1(), rows);
    }

    // The entries lstFiles holds and the text it shows, line by line; the two must agree.
    Entries entries() const {
        const Entries held = window->lines();
        const QAbstractItemModel& shown = *window->lstFilesView().model();
        EXPECT_EQ(shown.rowCount(), int(held.size()));
        // Bounded by both counts, so a mismatch is reported by the check above and does not read
        // past the end of the shorter one.
        for (int row = 0; row < shown.rowCount() && row < int(held.size()); ++row)
            EXPECT_EQ(shown.index(row, 0).data().toString(), pathText(held[std::size_t(row)]));
        return held;
    }

    // As the desktop delivers it: the drag enters, then it is dropped; offered as copy or move.
    void dropOnList(const std::vector<std::string>& paths) {
        QByteArray uris;
        // Bytes outside the plain set are escaped and slashes kept: caf\xE9.jpg travels as
        // caf%E9.jpg, so a name that is no valid UTF-8 survives. The uri-list format ends its
        // lines with CR LF.
        for (const auto& path : paths)
            uris += "file://" +
                    QByteArray(path.data(), qsizetype(path.size())).toPercentEncoding("/") + "\r\n";
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"), uris);
        // An item view gets its drag and drop events through its viewport, so they are sent there
        // and not to the view itself.
        QWidget* target = window->lstFilesView().viewport();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(10, 10), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        // Accepting a move would tell the source that it may delete its files once the drop is
        // done; the list just refers to them, so it has to settle on copy.
        EXPECT_NE(enter.dropAction(), Qt::MoveAction);
        QDropEvent event(QPointF(10, 10), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        EXPECT_EQ(event.dropAction(), Qt::CopyAction);
    }

    // Writes a real 6 by 4 bitmap. The seed varies the pattern, so a comparison can tell which
    // file was drawn.
    std::string picture(const std::string& name, int seed = 0) {
        const std::string path = dir.file(name);
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(test::patternPicture(6, 4, seed).save(pathText(path), "BMP"));
        return path;
    }
    // One byte is enough where a test needs the name in a list and never draws the file.
    void make(const std::string& name) {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        writeBytes(dir.file(name), "x");
    }

    // The members from here on are declared before window, so they are destroyed after it; the
    // window holds pointers to several of them.
    test::TempDir dir;
    test::RecordingMessageSink messages;
    test::ScriptedMessages displayMessages;
    test::ManualTimer timer;
    test::ScriptedDialogUser dialogs;
    // Counts the calls to end the program, which would otherwise take the test run down with it.
    int endings = 0;
    std::unique_ptr<test::WindowUnderTest> window;
};

TEST_F(Wiring, AddSelectedFilesTakesTheStyleChosenAtTheClick) {
    for (const char* name : {"a.jpg", "B.jpg", "c.jpg"})
        make(name);
    test::WindowUnderTest& w = open();
    // The file list sorts without regard to letter case: by plain byte order B.jpg would come
    // before a.jpg.
    ASSERT_THAT(std::vector<std::string>({w.file1().List(0), w.file1().List(1), w.file1().List(2)}),
                ElementsAre("a.jpg", "B.jpg", "c.jpg"));
    const std::string base = dir.path() + "/";
    // Option 0 adds the bare path, 1 puts "m, " before it and 2 puts "t, ". The style is part of
    // the entry, so a.jpg, listed bare by the first row, is added again as "m, " by the third.
    // That row also clicks B.jpg before a.jpg, yet the entries follow the order of the file list.
    const struct {
        int style;
        std::vector<QString> selected;
        Entries added;
    } cases[] = {
        {0, {"a.jpg", "c.jpg"}, {base + "a.jpg", base + "c.jpg"}},
        {2, {"B.jpg"}, {"t, " + base + "B.jpg"}},
        {1, {"B.jpg", "a.jpg"}, {"m, " + base + "a.jpg", "m, " + base + "B.jpg"}},
        // Listed already, also in other letter case: nothing changes.
        {2, {"B.jpg"}, {}},
    };
    // Grows from case to case over the same window, so the rows of the table depend on their
    // order: the last one adds nothing because the second has already listed B.jpg as tiled.
    Entries expected;
    for (const auto& c : cases) {
        chooseStyle(c.style);
        selectFiles(c.selected);
        click("cmdAdd");
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(entries(), expected) << c.style;
    }
    // Option 2 is still chosen, so the click offers "t, " with b.jpg while the list holds "t, "
    // with B.jpg. The two differ in letter case alone and count as the same entry.
    fs::rename(base + "B.jpg", base + "b.jpg");
    click("cmdRefrsh");
    selectFiles({"b.jpg"});
    click("cmdAdd");
    EXPECT_EQ(entries(), expected);
    EXPECT_TRUE(messages.messages.empty());
}

// Checks the order of the walk: a folder's own files first, sorted, then its subfolders in turn.
// 2.jpg is made before 1.jpg so that creation order cannot pass for sorting. The hidden .cache is
// passed over, and top.jpg lies outside A.
TEST_F(Wiring, AddDirectoryWalksTreeAAndPutsBothListsBack) {
    for (const char* name :
         {"A/2.jpg", "A/1.jpg", "A/C/y.jpg", "A/B/x.jpg", "A/.cache/z.jpg", "top.jpg"})
        make(name);
    test::WindowUnderTest& w = open();
    chooseStyle(2);
    test::clickRow(w.dir1(), test::rowOfName(w.dir1(), "A"));
    // The click highlights A without opening it; the walk starts from the highlighted folder while
    // the open one is still its parent.
    ASSERT_EQ(w.dir1().ListIndex(), 0);
    click("cmdDir");
    const std::string a = dir.file("A");
    EXPECT_EQ(entries(), (Entries{"t, " + a + "/1.jpg", "t, " + a + "/2.jpg",
                                  "t, " + a + "/B/x.jpg", "t, " + a + "/C/y.jpg"}));
    // The walk moves the window's own lists from folder to folder, so the folder, file and drive
    // lists each have to be back where they were.
    EXPECT_EQ(w.dir1().Path(), dir.path());
    EXPECT_EQ(w.file1().Path(), dir.path());
    EXPECT_EQ(w.drive1().Drive(), dir.path());
    ASSERT_EQ(w.file1().ListCount(), 1);
    EXPECT_TRUE(w.file1().Selected(0));
    EXPECT_TRUE(messages.messages.empty());

    // The open folder itself when nothing below it is highlighted.
    make("A/B/w.jpg");
    w.dir1().setPath(a + "/B");
    click("cmdDir");
    // The walk of B meets w.jpg and x.jpg. x.jpg is listed from the first walk in the same style,
    // so four entries become five and not six.
    EXPECT_EQ(entries().size(), 5u);
    EXPECT_EQ(entries().back(), "t, " + a + "/B/w.jpg");
    EXPECT_EQ(w.dir1().Path(), a + "/B");
}

TEST_F(Wiring, AddDirectoryLeavesTheFirstFileAloneSelected) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "Sub/s.jpg"})
        make(name);
    test::WindowUnderTest& w = open();
    selectFiles({"a.jpg", "b.jpg", "c.jpg"});
    // Puts the current row on the last file, so that a selection on the first one afterwards
    // cannot simply follow from where the cursor stood.
    w.file1().setListIndex(2);
    test::clickRow(w.dir1(), test::rowOfName(w.dir1(), "Sub"));
    click("cmdDir");
    // No style was chosen, so the "m, " here is the one the window starts with.
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("Sub/s.jpg")}));
    ASSERT_EQ(w.file1().Path(), dir.path());
    ASSERT_EQ(w.file1().ListCount(), 3);
    EXPECT_TRUE(w.file1().Selected(0));
    EXPECT_FALSE(w.file1().Selected(1));
    EXPECT_FALSE(w.file1().Selected(2));
    // So "Add Selected Files" afterwards, in another style, adds that one file only.
    chooseStyle(0);
    // Had the three files stayed selected over the walk, this click would add three lines instead
    // of one.
    click("cmdAdd");
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("Sub/s.jpg"), dir.file("a.jpg")}));
}

TEST_F(Wiring, AWalkThroughLinksToAncestorsEnds) {
    make("A/1.jpg");
    make("A/B/x.jpg");
    make("Out/o.jpg");
    const std::string a = dir.file("A");
    // loop and up both lead back to A, so following them would give paths such as
    // A/loop/loop/1.jpg without end. out leads to a folder that is no ancestor and has to be
    // walked.
    fs::create_directory_symlink(a, a + "/loop");
    fs::create_directory_symlink(a, a + "/B/up");
    fs::create_directory_symlink(dir.file("Out"), a + "/B/out");
    test::WindowUnderTest& w = open();
    w.dir1().setPath(a);
    click("cmdDir");
    // Each file appears once. The one behind the harmless link keeps the path through the link,
    // A/B/out/o.jpg, and not its place in Out.
    EXPECT_EQ(entries(),
              (Entries{"m, " + a + "/1.jpg", "m, " + a + "/B/x.jpg", "m, " + a + "/B/out/o.jpg"}));
    EXPECT_EQ(w.dir1().Path(), a);
    EXPECT_EQ(w.file1().Path(), a);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Wiring, ADropAddsUntilTheFirstItemListedAlready) {
    make("b.jpg");
    // The byte E9 alone is no valid UTF-8. A hex escape in C++ takes in all hex digits that
    // follow, so the next character has to be something else, as the dot is here.
    make("caf\xE9.jpg");
    make("c.jpg");
    test::WindowUnderTest& w = open();
    selectFiles({"b.jpg"});
    click("cmdAdd");
    const std::string odd = dir.file("caf\xE9.jpg");
    // The dropped item's own bytes, also where they are no UTF-8.
    dropOnList({odd, dir.file("b.jpg"), dir.file("c.jpg")});
    // Of the three dropped, the first is added, the second is listed already and ends the drop,
    // and c.jpg is never reached, though it is new.
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("b.jpg"), "m, " + odd}));
    // A dropped folder is taken as it is, in the style of the moment.
    chooseStyle(0);
    // No folder of this name was made on disk, and option 0 gives no prefix, so the entry is the
    // bare path.
    dropOnList({dir.path() + "/sub"});
    EXPECT_EQ(entries().back(), dir.path() + "/sub");
    (void)w;
}

TEST_F(Wiring, RemoveTakesTheSelectedLinesOut) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        make(name);
    test::WindowUnderTest& w = open();
    selectFiles({"a.jpg", "b.jpg", "c.jpg"});
    click("cmdAdd");
    ASSERT_EQ(entries().size(), 3u);
    // The rows are not neighbours on purpose: once row 0 is gone c.jpg has moved from row 2 to row
    // 1, so a removal that ignores the shift would miss it.
    selectRows(w.lstFilesView(), {0, 2});
    click("cmdRemove");
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("b.jpg")}));
    // Nothing selected: nothing goes.
    click("cmdRemove");
    EXPECT_EQ(entries().size(), 1u);
    // Gone from the list itself, not only from the box: it can be added again.
    selectFiles({"a.jpg"});
    click("cmdAdd");
    // An entry that comes back goes to the end, not to its old place.
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("b.jpg"), "m, " + dir.file("a.jpg")}));
}

// Follows one list through three files' worth of steps: loaded from first, saved under the name
// second, then changed and saved again without a dialog.
TEST_F(Wiring, LoadSaveAsAndSaveKeepEveryByte) {
    const std::string pim = "/pics/P\xE9m.bmp";
    const std::string first = dir.file("first.txt");
    // The first line is the bitmap's path and the others are entries. One is padded with spaces,
    // one line is blank, and the last repeats the first entry in other letter case.
    writeBytes(first, pim + "\r\n  m, /x/caf\xE9.jpg  \r\n\r\nt, /y.jpg\r\nM, /X/CAF\xE9.JPG\r\n");
    test::WindowUnderTest& w = open();
    dialogs.names = {first};
    click("cmdLoad");
    ASSERT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(dialogs.seen[0].acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(dialogs.seen[0].title, QStringLiteral("Select background list file"));
    // The padding is trimmed, the blank line skipped and the repeat dropped, while the byte E9
    // comes through unchanged.
    EXPECT_EQ(entries(), (Entries{"m, /x/caf\xE9.jpg", "t, /y.jpg"}));
    EXPECT_EQ(control<QLineEdit>("txtPim").text(), pathText(pim));
    // Loading does not give Save a file to write to; it stays disabled until Save As has named
    // one.
    EXPECT_FALSE(w.saveButton(0).isEnabled());

    const std::string second = dir.file("second.txt");
    dialogs.names = {second};
    click("cmdSave(1)");
    EXPECT_EQ(dialogs.seen.back().acceptMode, QFileDialog::AcceptSave);
    // Save As offers the file loaded.
    EXPECT_EQ(dialogs.seen.back().preset, QStringList{pathText(first)});
    EXPECT_TRUE(w.saveButton(0).isEnabled());
    // What is written is the cleaned list, so the padding, the blank line and the repeat of the
    // loaded file do not return.
    EXPECT_EQ(readBytes(second), pim + "\r\nm, /x/caf\xE9.jpg\r\nt, /y.jpg\r\n");

    make("new.jpg");
    // The file was made after the folder was read, so without this its row would not be found.
    click("cmdRefrsh");
    selectFiles({"new.jpg"});
    click("cmdAdd");
    type("txtPim", QStringLiteral("/pics/other.bmp"));
    click("cmdSave(0)");
    EXPECT_EQ(dialogs.seen.size(), 2u); // Save asks nothing
    // Save writes to the file named in Save As, with the bitmap path as it stands in the box now.
    EXPECT_EQ(readBytes(second), "/pics/other.bmp\r\nm, /x/caf\xE9.jpg\r\nt, /y.jpg\r\nm, " +
                                     dir.file("new.jpg") + "\r\n");
    // The loaded file still has its padding, blank line and repeat, which shows that neither save
    // touched it.
    EXPECT_EQ(readBytes(first),
              pim + "\r\n  m, /x/caf\xE9.jpg  \r\n\r\nt, /y.jpg\r\nM, /X/CAF\xE9.JPG\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Wiring, ALoadThatCantOpenItsFileKeepsTheUnsavedList) {
    make("a.jpg");
    test::WindowUnderTest& w = open();
    // Adds without a click on the list: the first file is selected when the window opens.
    click("cmdAdd");
    type("txtPim", QStringLiteral("/typed/here.bmp"));
    // The folders above the file are missing too, so it can be neither opened nor created.
    dialogs.names = {dir.file("no/such/list.txt")};
    // Agrees to create the file, so the failure comes from the file system and not from a dialog
    // turned down.
    dialogs.createAnswers = {true};
    click("cmdLoad");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Glimmerlist");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::None);
    EXPECT_FALSE(messages.messages[0].text.empty());
    // Entries and bitmap path are both as before, so the old list may be cleared only after the
    // new file has been opened.
    EXPECT_EQ(entries(), (Entries{"m, " + dir.file("a.jpg")}));
    EXPECT_EQ(w.pimText(), "/typed/here.bmp");
    EXPECT_FALSE(w.saveButton(0).isEnabled());
}

TEST_F(Wiring, PreviewShowsTheSelectedFileInTheCurrentStyle) {
    picture("a.bmp", 1);
    const std::string b = picture("b.bmp", 2);
    test::WindowUnderTest& w = open();
    click("cmdPreview"); // a.bmp, selected at start-up
    ASSERT_TRUE((w.display().window() != nullptr));
    EXPECT_EQ(w.display().sShown(), dir.file("a.bmp"));
    // Starts with option 2 because the window opens on option 1; that way each round is a real
    // change of style.
    const struct {
        int option;
        QImage expected;
    } styles[] = {
        {2, test::expectedTiled(test::patternPicture(6, 4, 2), displaySize)},
        {1, test::expectedMirrorTiled(test::patternPicture(6, 4, 2), displaySize)},
    };
    for (const auto& style : styles) {
        chooseStyle(style.option);
        selectFiles({"b.bmp"});
        click("cmdPreview");
        EXPECT_EQ(w.display().sShown(), b);
        QImage shown = w.display().window()->surface().image();
        // A copy, as the table is const and blankButtons is handed both pictures. The display's
        // buttons lie over the picture and would otherwise count as a difference.
        QImage expected = style.expected;
        test::blankButtons(*w.display().window(), 1, shown, expected);
        EXPECT_EQ(test::firstDifference(shown, expected), "") << style.option;
    }
    EXPECT_TRUE(displayMessages.texts.empty());
}

TEST_F(Wiring, SlideshowReadsTheSecondsAndWalksWithPrevAndNext) {
    const std::string a = picture("a.bmp", 1), b = picture("b.bmp", 2);
    test::WindowUnderTest& w = open();
    selectFiles({"a.bmp", "b.bmp"});
    click("cmdAdd");
    // Zero, a negative number and text that is no number fall back to 4 seconds, and the box is
    // corrected to show it. The timer takes milliseconds, so 7 becomes 7000.
    const struct {
        QString typed, shown;
        int interval;
    } cases[] = {{"0", "4", 4000}, {"7", "7", 7000}, {"-5", "4", 4000}, {"x", "4", 4000}};
    for (const auto& c : cases) {
        type("txtTime", c.typed);
        click("cmdSlide");
        EXPECT_EQ(control<QLineEdit>("txtTime").text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(timer.interval(), c.interval);
        EXPECT_TRUE(timer.isEnabled());
        ASSERT_TRUE((w.display().window() != nullptr));
        Entries walked;
        // The display walks the same entries, with their style prefixes and in the same order as
        // the list.
        w.display().cNames->forEach([&](const std::string& e) { walked.push_back(e); });
        EXPECT_EQ(walked, entries());
    }
    // Each start shows the next picture at once; then Next, a tick and Prev.
    const std::string now = w.display().sShown(), other = now == a ? b : a;
    EXPECT_TRUE(now == a || now == b) << now;
    ShowWindow& display = *w.display().window();
    // With two pictures each step swaps them. If a.bmp is up, Next gives b.bmp, the tick a.bmp,
    // and Prev goes back round to b.bmp.
    QTest::mouseClick(display.cmdSwitch(1), Qt::LeftButton);
    EXPECT_EQ(w.display().sShown(), other);
    timer.expire();
    EXPECT_EQ(w.display().sShown(), now);
    QTest::mouseClick(display.cmdSwitch(0), Qt::LeftButton);
    EXPECT_EQ(w.display().sShown(), other);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(displayMessages.texts.empty());
}

TEST_F(Wiring, SlideshowOfAnEmptyListSaysSo) {
    test::WindowUnderTest& w = open();
    click("cmdSlide");
    EXPECT_THAT(messages.messages, ElementsAre(test::ShownMessage{
                                       "No files to show!", MessageIcon::None, "Glimmerlist"}));
    // The empty list is noticed before a display window is made.
    EXPECT_FALSE((w.display().window() != nullptr));
}

TEST_F(Wiring, EscapeAndExitEndTheProgramWithTheDisplayClosed) {
    picture("a.bmp");
    // Each way out gets a fresh window with a display open, and each has to close that display and
    // end the program once, which makes two endings in all.
    for (const bool escape : {true, false}) {
        test::WindowUnderTest& w = open();
        click("cmdPreview");
        ASSERT_TRUE((w.display().window() != nullptr));
        // The user comes back to the list maker window.
        w.activateWindow();
        // Showing the display may have made it the active window; waiting here lets Escape arrive
        // in an active List Maker window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (escape)
            QTest::keyClick(&w.file1(), Qt::Key_Escape);
        else
            click("cmdCancel");
        EXPECT_FALSE((w.display().window() != nullptr)) << escape;
    }
    EXPECT_EQ(endings, 2);
}

// Left to itself under GLIMMER_MESSAGES=stderr (as every test runs), the window writes its
// messages to standard error as one block each.
TEST_F(Wiring, WithoutASinkGivenMessagesGoToStandardError) {
    // Builds its own window, since open() would hand in the recording sink and nothing would reach
    // standard error.
    test::ensureApplication();
    frmGetFile::Setup setup;
    setup.programFolder = dir.file(".data/glimmerfold");
    setup.endProgram = [] {};
    test::WindowUnderTest w(std::move(setup));
    // The captured text below depends on this setting, so a run without it stops here with a clear
    // reason.
    ASSERT_STREQ(std::getenv("GLIMMER_MESSAGES"), "stderr");
    ::testing::internal::CaptureStderr();
    // An empty list is the quickest way to a message: the slideshow button reports it at once.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdSlide")), Qt::LeftButton);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Glimmerlist: No files to show!\n");
}

// The changer reads what the window saved and draws its one entry: the wallpaper is that
// picture's mirror block, tiled.
TEST_F(Wiring, AListSavedHereIsReadByTheChanger) {
    // The folder of the built programs has to come from the environment of the test run; without
    // it there is no changer to start.
    const char* bin = std::getenv("GLIMMER_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const QString changer = QString::fromLocal8Bit(bin) + QStringLiteral("/glimmerfold");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GLIMMER_MESSAGES", "stderr");
    env.insert("GLIMMERFOLD_DESKTOP", "none");
    // The changer's settings, data and cache go to folders inside the temporary one, so a run
    // neither reads nor changes those of the user. The settings written there are read back at the
    // end.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = dir.file(std::string(".xdg/") + name);
        fs::create_directories(folder);
        env.insert(name, pathText(folder));
    }
    // Runs the changer to its end, for at most 30 seconds, and returns its exit code; what it
    // wrote to standard error goes into errors.
    const auto run = [&](const QStringList& arguments, QByteArray& errors) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(changer, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        errors = process.readAllStandardError();
        return process.exitCode();
    };
    QByteArray errors;

    const std::string shown = picture("pics/p.bmp", 3);
    test::WindowUnderTest& w = open();
    w.dir1().setPath(dir.file("pics"));
    // Opening the folder has selected its one picture, so no click on the list is needed.
    click("cmdAdd");
    const std::string bitmap = dir.file("out/Wall.bmp");
    fs::create_directories(dir.file("out"));
    type("txtPim", pathText(bitmap));
    const std::string list = dir.file("list.txt");
    dialogs.names = {list};
    click("cmdSave(1)");
    // Comparing with formatList ties the window to the list format itself; if this fails, the run
    // of the changer below would prove nothing.
    ASSERT_EQ(readBytes(list), formatList(bitmap, {"m, " + shown}));

    EXPECT_EQ(run({pathText(list)}, errors), 0) << errors.toStdString();
    EXPECT_EQ(errors, QByteArray());
    const QImage wallpaper(pathText(bitmap));
    ASSERT_FALSE(wallpaper.isNull());
    // Brought to a format without alpha, so that its pixel values can be compared with those of
    // the wallpaper.
    const QImage source = test::patternPicture(6, 4, 3).convertToFormat(QImage::Format_RGB32);
    // The block's size is the renderer's business; its top-left copy is the picture itself.
    EXPECT_GT(wallpaper.width(), source.width());
    // In a copy mirrored left to right, the corner would hold the source's pixel (5, 0) instead;
    // the second pixel backs up the first.
    EXPECT_EQ(wallpaper.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(wallpaper.pixel(1, 1), source.pixel(1, 1));
    EXPECT_EQ(readBytes(dir.file(".xdg/XDG_CONFIG_HOME/glimmerfold/desktop")),
              "Wallpaper=" + bitmap + "\nTileWallpaper=1\n");
}

} // namespace
} // namespace glimmer
