/*
 * Drives the whole List Maker window with simulated clicks, keys and drops, and checks above all
 * that drive box, folder list and file list stay in step. Each test gets a real folder tree and a
 * mount table held in a string; the window reads that string through a callback, so a test mounts
 * or unmounts a volume by editing it. open() only builds the window, while openShown() also waits
 * until it is active, which focus and key tests need. A request to end the program is merely
 * counted, except in the one test that runs the event loop to its end.
 */
#include "listmaker/browse/DropListView.h"
#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "listmaker/browse/FolderListModel.h"
#include "listmaker/browse/VolumeModel.h"
#include "listmaker/frmGetFile.h"
#include "listmaker/list/FileDialogUser.h"
#include "listmaker/readers/DropData.h"
#include "platform/failure/Failure.h"
#include "platform/messages/QtApplicationOnDemand.h"
#include "tests/listmaker/WindowUnderTest.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace glimmer {
namespace {

using test::TempDir;
using test::writeBytes;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// The access keys click Load and Save As: their dialogs are cancelled at once.
class CancellingDialogUser : public FileDialogUser {
public:
    // Answering without running the dialog keeps a modal loop from blocking the test.
    bool answer(QFileDialog&) override { return false; }
    bool confirmCreate(QFileDialog&, const QString&) override { return false; }
};

// Two volumes of our own (vol, other) plus one whose mount point has gone, over a tree that
// lives in a temporary folder:
//   vol/   A.bmp b.bmp .hidden.bmp  share/glimmerfold/  pics/one.bmp  .cache/  empty/
//   other/ x.bmp  deep/ c.bmp a.bmp b.bmp  caf\xE9/ z.bmp
class WindowTest : public ::testing::Test {
protected:
    // The application must exist before any widget is made, so it comes first.
    void SetUp() override {
        ensureQtApplication();
        // Parent folders are made along the way, which is how "share" becomes one of vol's three
        // visible subfolders.
        for (const char* folder : {"vol/share/glimmerfold", "vol/pics", "vol/.cache", "vol/empty",
                                   "other/deep", "other/caf\xE9"})
            fs::create_directories(dir.file(folder));
        for (const char* file :
             {"vol/b.bmp", "vol/A.bmp", "vol/.hidden.bmp", "vol/pics/one.bmp", "other/x.bmp",
              "other/deep/c.bmp", "other/deep/a.bmp", "other/deep/b.bmp", "other/caf\xE9/z.bmp"})
            writeBytes(dir.file(file), "x");
        // The volumes lie at paths known only at run time, so the table is put together here. The
        // folder "gone" is never created: its volume is listed but cannot be opened. The /proc
        // line is there to be filtered out.
        mountInfo = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                    "2 1 0:5 / /proc rw - proc proc rw\n"
                    "3 1 8:2 / " +
                    vol() +
                    " rw - ext4 /dev/sda2 rw\n"
                    "4 1 8:3 / " +
                    other() +
                    " rw - ext4 /dev/sda3 rw\n"
                    "5 1 8:4 / " +
                    dir.file("gone") + " rw - vfat /dev/sdb1 rw\n";
    }

    std::string vol() const { return dir.file("vol"); }
    std::string other() const { return dir.file("other"); }

    // Builds a window on the program folder inside vol and replaces an earlier one, so a reference
    // returned before becomes invalid. The volumes callback parses mountInfo afresh on each call,
    // which lets a test change the mounts while the window is open.
    test::WindowUnderTest& open() {
        frmGetFile::Setup setup;
        setup.programFolder = dir.file("vol/share/glimmerfold");
        setup.volumes = [this] { return VolumeModel::fromMountInfo(mountInfo); };
        setup.endProgram = [this] { ++endings; };
        setup.dialogUser = &dialogs;
        window = std::make_unique<test::WindowUnderTest>(std::move(setup));
        return *window;
    }

    // Key and focus tests need an active window, since Qt gives the keyboard focus only there. The
    // wait is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    test::WindowUnderTest& openShown() {
        open();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // Finds a control at any depth by its object name, brackets included, as in "cmdSave(0)". The
    // name must exist and the control must be of type T, as the pointer is dereferenced even after
    // the failed check.
    template <class T = QWidget> T& control(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Needs an open window, as do selection() and state(). Entry i here and entry i of selection()
    // are the same row.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (int i = 0; i < window->file1().ListCount(); ++i)
            names.push_back(window->file1().List(i));
        return names;
    }

    std::vector<bool> selection() const {
        std::vector<bool> selected;
        for (int i = 0; i < window->file1().ListCount(); ++i)
            selected.push_back(window->file1().Selected(i));
        return selected;
    }

    // Where the lists stand: drive, folder, file list folder.
    std::vector<std::string> state() const {
        // In a settled window the first is the volume that holds the second, and the last two are
        // equal.
        return {window->drive1().Drive(), window->dir1().Path(), window->file1().Path()};
    }

    // As the desktop delivers it: the drag enters, then it is dropped. A list that turns the
    // drag away at the door never sees the drop.
    static void drop(QAbstractItemView& view, QMimeData& mime) {
        // Both actions are offered so that the view has a choice, and the checks below can see
        // that it does not pick the move.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(10, 10), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        // Item views take drag and drop events on their viewport, not on the view itself.
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent event(QPointF(10, 10), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        // Never a move: the sender must not delete what was dropped.
        EXPECT_NE(enter.dropAction(), Qt::MoveAction);
        EXPECT_NE(event.dropAction(), Qt::MoveAction);
        // The drag is accepted exactly when it carries URLs, so callers may pass plain text as
        // well and have the refusal checked here.
        EXPECT_EQ(enter.isAccepted(), mime.hasUrls());
    }

    // The paths pass through QString and so must be valid UTF-8. A name with other bytes has to go
    // to drop() as raw data.
    static void dropFiles(QAbstractItemView& view, const std::vector<std::string>& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        mime.setUrls(urls);
        drop(view, mime);
    }

    TempDir dir;
    std::string mountInfo;
    int endings = 0;
    CancellingDialogUser dialogs;
    // Declared last and so destroyed first, while the dialogs, the mount table and the counter
    // that its setup refers to still exist.
    std::unique_ptr<test::WindowUnderTest> window;
};

TEST_F(WindowTest, StartsOnTheRootOfTheProgramFoldersVolume) {
    test::WindowUnderTest& w = open();
    // The program folder lies two levels below vol, yet the lists start on the root of the volume,
    // not in that folder.
    EXPECT_THAT(state(), ElementsAre(vol(), vol(), vol()));
    EXPECT_EQ(w.drive1().currentText().toStdString(), vol());
    EXPECT_THAT(files(), ElementsAre("A.bmp", "b.bmp"));
    EXPECT_THAT(selection(), ElementsAre(true, false));
    EXPECT_EQ(w.dir1().ListCount(), 3); // empty, pics, share; .cache is hidden
    EXPECT_EQ(w.dir1().List(0), dir.file("vol/empty"));
    EXPECT_EQ(w.dir1().ListIndex(), -1);
    // The tree: "/" and every folder down to vol open and one step deeper each, then vol's
    // subfolders closed, all one step below vol.
    const QAbstractItemModel& rows = *w.dir1().model();
    // The last four rows are vol itself and its subfolders empty, pics and share, so vol is in row
    // rowCount - 4 and pics two rows further down.
    const int open = rows.rowCount() - 4;
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("/"));
    EXPECT_EQ(rows.index(open, 0).data().toString(), QStringLiteral("vol"));
    EXPECT_EQ(rows.index(open + 2, 0).data().toString(), QStringLiteral("pics"));
    // The cache key identifies an icon without comparing pixels: equal keys mean the rows share
    // one icon.
    const auto iconOf = [&rows](int row) {
        return rows.index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    // Depth grows by one per row down to vol and then stays level. If vol is in row 4, rows 0 to 4
    // have depths 0 to 4 and the three subfolders all have depth 5.
    for (int row = 0; row < rows.rowCount(); ++row) {
        EXPECT_EQ(rows.index(row, 0).data(FolderListModel::DepthRole).toInt(),
                  std::min(row, open + 1))
            << row;
        EXPECT_EQ(iconOf(row), row <= open ? iconOf(0) : iconOf(open + 1)) << row;
    }
    EXPECT_NE(iconOf(0), iconOf(open + 1));
    EXPECT_TRUE(w.styleOption(1).isChecked());
    EXPECT_FALSE(w.styleOption(0).isChecked() || w.styleOption(2).isChecked());
    EXPECT_EQ(w.pimText(), dir.file("vol/share/glimmerfold/Pim.bmp"));
    EXPECT_EQ(w.timeText(), "4");
    // At the start "Save" is off while "Save As" can already be used.
    EXPECT_FALSE(w.saveButton(0).isEnabled());
    EXPECT_TRUE(w.saveButton(1).isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("List Maker"));
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowSystemMenuHint);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // The volumes are ours, and the pseudo one is left out.
    QStringList shown;
    // The box is sorted by path and also shows the volume whose folder does not exist, as nothing
    // is read from it until it is chosen.
    for (int i = 0; i < w.drive1().count(); ++i)
        shown << w.drive1().itemText(i);
    EXPECT_EQ(shown, QStringList({QStringLiteral("/"), QString::fromStdString(dir.file("gone")),
                                  QString::fromStdString(other()), QString::fromStdString(vol())}));
}

TEST_F(WindowTest, ControlsStandWhereTheTableSaysWithTheirTexts) {
    // In a font whose captions fit the table's sizes, the table's places hold exactly.
    const QFont platformFont = QApplication::font();
    // The font must be set before open(), so that the window is built and laid out with it.
    QFont small = platformFont;
    small.setPointSizeF(6);
    QApplication::setFont(small);
    // Puts the font back in its destructor, so it is restored even when an ASSERT leaves the test
    // early. Without it, later tests in this process would run with the small font.
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{platformFont};
    test::WindowUnderTest& w = open();
    // Places are in twips. A null text means that the caption is not checked, while an empty tool
    // tip is checked and must be empty.
    struct Row {
        const char* name;
        const char* text;
        const char* toolTip;
        int left, top, width, height;
    };
    // At 96 dpi: 15 twips to the pixel.
    const Row rows[] = {
        {"Drive1", nullptr, "", 75, 5325, 2565, 315},
        {"Dir1", nullptr, "", 75, 150, 2565, 5040},
        {"File1", nullptr, "", 2700, 75, 3165, 5160},
        {"cmdRefrsh", "&Refresh", "Refresh the file list", 2775, 5325, 1215, 315},
        {"cmdPreview", "&Preview Selected File",
         "See what the selected file will look like as a background", 4125, 5325, 1740, 315},
        {"cmdAdd", "Add Selected Files &>>", "Add the select file to the list of backgrounds", 6075,
         75, 2115, 390},
        {"cmdDir", "Add Selected &Directory >>",
         "Add all files under the selected directory to the list of backgrounds", 6075, 600, 2115,
         390},
        {"optStyle(0)", "Normal", "", 6075, 1050, 1215, 240},
        {"optStyle(1)", "Mirror Tiled", "", 6075, 1350, 1215, 240},
        {"optStyle(2)", "Tiled", "", 7200, 1050, 915, 240},
        {"cmdRemove", "&<< Remove Selected Files",
         "Remove the selected file(s) from the list of backgrounds", 6075, 1800, 2115, 390},
        {"lblPim", "Where to store the background bitmap file:", "", 6075, 2325, 1815, 390},
        {"txtPim", nullptr, "What path and name to use for the background picture", 6075, 2775,
         2115, 315},
        {"cmdLoad", "&Load...", "Load a list of backgrounds", 6075, 3375, 2115, 390},
        {"cmdSave(0)", "&Save", "Save the list of backgrounds", 6075, 3825, 2115, 390},
        {"cmdSave(1)", "Save As...", "Save the list of backgrounds to a new file", 6075, 4275, 2115,
         390},
        {"cmdCancel", "&Exit", "Derez this program", 6075, 5250, 2115, 390},
        {"lstFiles", nullptr, "", 8400, 75, 3465, 5130},
        {"cmdSlide", "Slideshow &All Files",
         "Start a slideshow of all files in the list of backgrounds", 8400, 5325, 2040, 315},
        {"lblTime", "se&conds", "", 11100, 5400, 840, 240},
        {"txtTime", "4", "Number of seconds per file in slideshow", 10650, 5325, 390, 285},
    };
    // 11970 by 5715 twips make 798 by 381 pixels. The places in the table are whole multiples of
    // 15 as well, so the integer divisions below lose nothing: a left edge of 6075 is pixel 405.
    // The test needs a logical DPI of 96 for this.
    ASSERT_EQ(w.width(), 11970 / 15);
    ASSERT_EQ(w.height(), 5715 / 15);
    for (const Row& row : rows) {
        QWidget& c = control(row.name);
        EXPECT_EQ(c.geometry(), QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15))
            << row.name;
        EXPECT_EQ(c.toolTip(), QString::fromUtf8(row.toolTip)) << row.name;
        if (!row.text)
            continue;
        QString text;
        // Captions have no common base class in Qt. QAbstractButton covers both the push buttons
        // and the option buttons.
        if (auto* button = qobject_cast<QAbstractButton*>(&c))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(&c))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(&c))
            text = edit->text();
        EXPECT_EQ(text, QString::fromUtf8(row.text)) << row.name;
    }
    auto& time = control<QLineEdit>("txtTime");
    EXPECT_EQ(time.maxLength(), 2);
    EXPECT_TRUE(time.alignment() & Qt::AlignRight);
    EXPECT_EQ(control<QListView>("File1").selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(control<QListView>("lstFiles").selectionMode(), QAbstractItemView::ExtendedSelection);
    // A default or auto-default button would be pressed by Enter from elsewhere in the dialog, so
    // both must be off for all of them.
    for (QPushButton* button : w.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault())
            << button->objectName().toStdString();
}

TEST_F(WindowTest, DriveFolderAndFileListFollowOneAnother) {
    test::WindowUnderTest& w = openShown();
    // The user steps the drive box down from vol's volume to the next one, other.
    w.drive1().setFocus();
    QComboBox& box = w.drive1();
    const int otherRow = box.findText(QString::fromStdString(other()));
    // The row after other is vol, which is already current, so this changes nothing and the key
    // press makes the real change. A key is used so that the step counts as the user's.
    box.setCurrentIndex(otherRow + 1);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_THAT(state(), ElementsAre(other(), other(), other()));
    EXPECT_THAT(files(), ElementsAre("x.bmp"));
    EXPECT_THAT(selection(), ElementsAre(true));

    // A single click highlights a subfolder, a double click opens it.
    FolderList& folders = w.dir1();
    // View rows count from "/" at the top, unlike ListIndex, which counts subfolders from 0, so
    // the row is looked up by name.
    const int deep = test::rowOfName(folders, QStringLiteral("deep"));
    test::clickRow(folders, deep);
    EXPECT_EQ(folders.ListIndex(), 1); // caf\xE9 sorts after deep
    EXPECT_EQ(folders.Path(), other());
    test::clickRow(folders, deep, {}, true);
    EXPECT_THAT(state(), ElementsAre(other(), dir.file("other/deep"), dir.file("other/deep")));
    EXPECT_THAT(files(), ElementsAre("a.bmp", "b.bmp", "c.bmp"));
    EXPECT_THAT(selection(), ElementsAre(true, false, false));
    // The double click made "deep" the open folder, which is index -1, and it has no subfolders to
    // count.
    EXPECT_EQ(folders.ListIndex(), -1);
    EXPECT_EQ(folders.ListCount(), 0);

    // Its parent is -2; Enter opens the highlighted row.
    const int parent = test::rowOfName(folders, QStringLiteral("other"));
    test::clickRow(folders, parent);
    EXPECT_EQ(folders.ListIndex(), -2);
    EXPECT_EQ(folders.List(-2), other());
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_THAT(state(), ElementsAre(other(), other(), other()));

    // A name that is no UTF-8 opens by its bytes.
    folders.setPath(dir.file("other/caf\xE9"));
    EXPECT_THAT(files(), ElementsAre("z.bmp"));
    EXPECT_EQ(w.file1().Path(), dir.file("other/caf\xE9"));

    // A folder without files: nothing to select.
    folders.setPath(dir.file("vol/empty"));
    // The new path lies on another volume, so the drive box changes with it.
    EXPECT_THAT(state(), ElementsAre(vol(), dir.file("vol/empty"), dir.file("vol/empty")));
    EXPECT_EQ(w.file1().ListCount(), 0);
    EXPECT_EQ(w.file1().ListIndex(), -1);
}

TEST_F(WindowTest, UnreadableVolumeOrVanishedFolderLeavesTheListsAlone) {
    test::WindowUnderTest& w = openShown();
    QComboBox& box = w.drive1();
    box.setFocus();
    const int gone = box.findText(QString::fromStdString(dir.file("gone")));
    // The row after gone is other. Setting it from code does not move the lists: after the failed
    // step up to gone they still stand on vol, and the box is put back to vol too.
    box.setCurrentIndex(gone + 1);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_THAT(state(), ElementsAre(vol(), vol(), vol()));
    EXPECT_EQ(box.currentText().toStdString(), vol());
    EXPECT_THAT(files(), ElementsAre("A.bmp", "b.bmp"));

    w.dir1().setPath(dir.file("vol/pics"));
    // The folder is deleted while it is on show. The refresh then cannot read it and keeps the old
    // names, so one.bmp is still listed although the file no longer exists.
    fs::remove_all(dir.file("vol/pics"));
    QTest::mouseClick(&control("cmdRefrsh"), Qt::LeftButton);
    EXPECT_THAT(files(), ElementsAre("one.bmp"));
    // From code the failure reaches the caller as an exception, and it comes before any of the
    // three lists has moved.
    EXPECT_THROW(w.dir1().setPath(dir.file("vol/empty/gone")), Failure);
    EXPECT_THAT(state(), ElementsAre(vol(), dir.file("vol/pics"), dir.file("vol/pics")));
}

TEST_F(WindowTest, RefreshMakesTheFirstFileCurrentOnlyWhenThereAreTwo) {
    test::WindowUnderTest& w = openShown();
    auto& refresh = control<QPushButton>("cmdRefrsh");
    struct Case {
        const char* folder;
        std::vector<std::string> after;
        int listIndex;
    };
    // The last column is the current row after a refresh: -1 with a single file, 0 with several.
    const Case cases[] = {
        {"vol/pics", {"one.bmp"}, -1},
        {"other/deep", {"a.bmp", "b.bmp", "c.bmp", "new.bmp"}, 0},
    };
    for (const Case& c : cases) {
        w.dir1().setPath(dir.file(c.folder));
        // Opening a folder selects its first file. This has to hold first, or the empty selection
        // after the refresh would prove nothing.
        EXPECT_TRUE(w.file1().Selected(0)) << c.folder;
        // Only the second case gains a file, which shows that the refresh reads the disk again.
        // Its list grows from three names to four.
        if (c.after.size() > 1)
            writeBytes(dir.file(std::string(c.folder) + "/new.bmp"), "x");
        QTest::mouseClick(&refresh, Qt::LeftButton);
        EXPECT_EQ(files(), c.after) << c.folder;
        // A current row is not a selected one: even where row 0 becomes current, no file is left
        // selected.
        EXPECT_EQ(selection(), std::vector<bool>(c.after.size(), false)) << c.folder;
        EXPECT_EQ(w.file1().ListIndex(), c.listIndex) << c.folder;
    }
}

TEST_F(WindowTest, DropsOpenTheDroppedFolderOrTheOneHoldingTheItem) {
    test::WindowUnderTest& w = openShown();
    const std::string deep = dir.file("other/deep");
    // Three files on the file list: the first counts, the folder's first file is selected.
    dropFiles(w.file1(), {deep + "/b.bmp", deep + "/c.bmp", dir.file("vol/A.bmp")});
    EXPECT_THAT(state(), ElementsAre(other(), deep, deep));
    // The dropped file was b.bmp, but the selection is on a.bmp: a drop chooses the folder, not
    // the file.
    EXPECT_THAT(selection(), ElementsAre(true, false, false));

    // A folder on the file list: the folder that holds it.
    dropFiles(w.file1(), {dir.file("vol/pics")});
    // Only the containing folder is taken, so the dropped pics leads to vol and is not opened
    // itself.
    EXPECT_THAT(state(), ElementsAre(vol(), vol(), vol()));

    // The same folder on the folder list: that folder.
    dropFiles(w.dir1(), {dir.file("vol/pics"), deep});
    EXPECT_THAT(state(), ElementsAre(vol(), dir.file("vol/pics"), dir.file("vol/pics")));
    EXPECT_THAT(files(), ElementsAre("one.bmp"));

    // A folder on another volume: the drive box comes along without a drive change.
    dropFiles(w.dir1(), {deep});
    EXPECT_THAT(state(), ElementsAre(other(), deep, deep));

    // A file on the folder list, and text on either list: nothing moves.
    dropFiles(w.dir1(), {dir.file("vol/A.bmp")});
    EXPECT_THAT(state(), ElementsAre(other(), deep, deep));
    // The casts give both lists one common type, which the braced list needs for the loop.
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(&w.dir1()),
                                    static_cast<QAbstractItemView*>(&w.file1())}) {
        QMimeData text;
        text.setText(QString::fromStdString(dir.file("vol/A.bmp")));
        drop(*list, text);
        EXPECT_THAT(state(), ElementsAre(other(), deep, deep));
        // Even when such a drop gets through, it carries no files and moves nothing.
        emit static_cast<DropListView*>(list)->Drop(DropData::withoutFiles());
        EXPECT_THAT(state(), ElementsAre(other(), deep, deep));
    }

    // A sender that offers only a move is turned away: it would delete what it dropped.
    QMimeData moveOnly;
    moveOnly.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("vol/A.bmp")))});
    // Built by hand because drop() always offers a copy as well. Both events are sent, so the
    // refusal is checked at the entry and again at the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &moveOnly, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(w.file1().viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent moved(QPointF(10, 10), Qt::MoveAction, &moveOnly, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.file1().viewport(), &moved);
    EXPECT_FALSE(moved.isAccepted());
    EXPECT_THAT(state(), ElementsAre(other(), deep, deep));

    // A file in the root gives the bare root.
    dropFiles(w.file1(), {"/glimmer-no-such-file.bmp"});
    EXPECT_THAT(state(), ElementsAre("/", "/", "/"));

    // Bytes that are not UTF-8 survive the drop.
    QMimeData raw;
    // The folder part is encoded by QUrl, but %E9 has to be appended as text: a QString would turn
    // é into its two UTF-8 bytes, which is a different name.
    const QByteArray folder = QUrl::fromLocalFile(QString::fromStdString(other())).toEncoded();
    raw.setData(QStringLiteral("text/uri-list"), folder + "/caf%E9/z.bmp\r\n");
    drop(w.file1(), raw);
    EXPECT_EQ(w.dir1().Path(), dir.file("other/caf\xE9"));
    EXPECT_THAT(files(), ElementsAre("z.bmp"));
}

TEST_F(WindowTest, VolumesMountedLaterShowUp) {
    test::WindowUnderTest& w = openShown();
    const std::string stick = dir.file("other/deep");
    // Until now deep was a plain folder on other. The new line makes it a mount point after the
    // window has read its volumes, and the drop must find it as the deepest one, so all three
    // lists stand on it.
    mountInfo += "6 1 8:17 / " + stick + " rw - vfat /dev/sdc1 rw\n";
    dropFiles(w.file1(), {stick + "/a.bmp"});
    EXPECT_THAT(state(), ElementsAre(stick, stick, stick));
    EXPECT_GE(w.drive1().findText(QString::fromStdString(stick)), 0);
    // Unmounted while shown: it stays in the box until another volume is chosen.
    mountInfo.erase(mountInfo.rfind("6 1 8:17"));
    // Opening the box reads the mount table again. The stick is no longer in it but stays as the
    // current entry.
    w.drive1().showPopup();
    w.drive1().hidePopup();
    EXPECT_EQ(w.drive1().currentText().toStdString(), stick);
    dropFiles(w.file1(), {dir.file("vol/A.bmp")});
    // The drop moved the window to vol, so the stick is neither mounted nor on show and its entry
    // disappears.
    EXPECT_EQ(w.drive1().findText(QString::fromStdString(stick)), -1);
}

TEST_F(WindowTest, EachStyleSetsItsPrefix) {
    test::WindowUnderTest& w = openShown();
    // An add shows the prefix; another file each time, as the list takes each entry once.
    const struct {
        int option;
        const char* file;
        const char* prefix;
    } cases[] = {{0, "A.bmp", ""}, {2, "A.bmp", "t, "}, {1, "b.bmp", "m, "}};
    // The window starts on option 1, so the order 0, 2, 1 makes each click a real change. A.bmp
    // can be added twice because the prefix makes it a different entry, first bare and then with
    // "t, ".
    for (const auto& c : cases) {
        QTest::mouseClick(&w.styleOption(c.option), Qt::LeftButton);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(w.styleOption(other).isChecked(), other == c.option) << c.option;
        // Sets all rows, not just the wanted one, because the first file is selected from the
        // start and would be added too.
        for (int i = 0; i < w.file1().ListCount(); ++i)
            w.file1().setSelected(i, w.file1().List(i) == c.file);
        QTest::mouseClick(&control<QPushButton>("cmdAdd"), Qt::LeftButton);
        // The newest entry is the last line: style 2 gives "t, " followed by the full path of
        // A.bmp.
        EXPECT_EQ(w.lines().back(), c.prefix + vol() + "/" + c.file) << c.option;
    }
}

TEST_F(WindowTest, EscapeAnywhereEndsTheProgram) {
    test::WindowUnderTest& w = openShown();
    // Edit boxes, lists, the drive box and a button treat keys differently, and none of them may
    // swallow Escape.
    const char* focused[] = {"Drive1", "File1", "txtPim", "txtTime", "cmdAdd", "lstFiles"};
    int expected = 0;
    for (const char* name : focused) {
        QWidget& c = control(name);
        c.setFocus();
        QTest::keyClick(&c, Qt::Key_Escape);
        // The callback only counts, so the window stays open for the next control. Exactly one
        // call per key press is allowed.
        EXPECT_EQ(endings, ++expected) << name;
    }
    (void)w;
}

TEST_F(WindowTest, ExitEndsTheRunningProgramWithEveryWindow) {
    ensureQtApplication();
    // endProgram is left unset here, so the window uses its own way of ending the program, not the
    // counter of the fixture.
    frmGetFile::Setup setup;
    setup.programFolder = dir.file("vol/share/glimmerfold");
    setup.volumes = [this] { return VolumeModel::fromMountInfo(mountInfo); };
    test::WindowUnderTest w(std::move(setup));
    QWidget display; // stands in for the display window
    w.show();
    display.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The key has to arrive once exec() is running, since a request to quit has no effect before
    // the event loop starts. A timer of 0 fires on the first pass of that loop.
    QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w.file1(), Qt::Key_Escape); });
    bool timedOut = false;
    // Stops the loop after ten seconds if Escape did not end it. Code 3 keeps this apart from a
    // normal end with 0.
    QTimer::singleShot(10000, &w, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(3);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(display.isVisible());
}

TEST_F(WindowTest, AccessKeysReachTheirControls) {
    test::WindowUnderTest& w = openShown();
    // A disabled button ignores its access key, and "Save" is off at the start.
    w.saveButton(0).setEnabled(true);
    // The keys are the characters after "&" in the captions, so ">>" is reached with Alt and the
    // greater sign. "Save As..." has no access key and is therefore missing here.
    const std::pair<int, const char*> buttons[] = {
        {Qt::Key_R, "cmdRefrsh"},  {Qt::Key_P, "cmdPreview"},   {Qt::Key_Greater, "cmdAdd"},
        {Qt::Key_D, "cmdDir"},     {Qt::Key_Less, "cmdRemove"}, {Qt::Key_L, "cmdLoad"},
        {Qt::Key_S, "cmdSave(0)"}, {Qt::Key_A, "cmdSlide"},     {Qt::Key_E, "cmdCancel"},
    };
    for (const auto& [key, name] : buttons) {
        auto& button = control<QPushButton>(name);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // A click can move the focus, so each round starts again from the file list.
        w.file1().setFocus();
        QTest::keyClick(&w.file1(), static_cast<Qt::Key>(key), Qt::AltModifier);
        // Qt may press a button visibly and send clicked a moment later, so the signal is waited
        // for unless it has already come.
        EXPECT_TRUE(clicked.count() == 1 || clicked.wait(2000)) << name;
    }
    // Only the Exit button may have ended the program, and only once.
    EXPECT_EQ(endings, 1);
    // The preview took the focus to the display window; the user comes back.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The label's key moves the focus to the seconds box.
    w.file1().setFocus();
    QTest::keyClick(&w.file1(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &control("txtTime"));
    // Two characters at most.
    auto& time = control<QLineEdit>("txtTime");
    time.selectAll();
    // The selected text is replaced by "12", and the third digit is refused by the length limit.
    QTest::keyClicks(&time, "123");
    EXPECT_EQ(w.timeText(), "12");
    // Enter clicks no button.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The spies watch all the buttons, so a stray click is caught wherever Enter might cause it.
    for (QPushButton* button : w.findChildren<QPushButton*>())
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    for (const char* name : {"txtPim", "txtTime", "File1"}) {
        control(name).setFocus();
        QTest::keyClick(&control(name), Qt::Key_Return);
    }
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
}

TEST_F(WindowTest, TabFollowsTheFocusOrder) {
    test::WindowUnderTest& w = openShown();
    w.drive1().setFocus();
    std::vector<std::string> order;
    // There are 16 stops, so 20 steps go once round and then four further, which shows that the
    // order wraps from txtTime back to Drive1.
    for (int step = 0; step < 20; ++step) {
        // The name is recorded before Tab is pressed, so the first entry is the control focused
        // above.
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // "Save" is disabled at start; of the option group only the checked one takes the Tab.
    const std::vector<std::string> expected = {
        "Drive1",      "Dir1",      "File1",  "cmdRefrsh", "cmdPreview", "cmdAdd",    "cmdDir",
        "optStyle(1)", "cmdRemove", "txtPim", "cmdLoad",   "cmdSave(1)", "cmdCancel", "lstFiles",
        "cmdSlide",    "txtTime",   "Drive1", "Dir1",      "File1",      "cmdRefrsh"};
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace glimmer
