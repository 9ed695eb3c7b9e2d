// The window as people use it: keys, focus, the display's messages, a long walk, long
// entries, captions. Controls are found by their object names.
#include "listmaker/browse/DropListView.h"
#include "listmaker/browse/VolumeModel.h"
#include "listmaker/display/PictureBox.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/frmShow.h"
#include "listmaker/frmGetFile.h"
#include "listmaker/readers/DropData.h"
#include "platform/messages/QtMessageSink.h"
#include "tests/fixtures/PictureFixtures.h"
#include "tests/listmaker/CaptionCheck.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/listmaker/list/ScriptedDialogUser.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using test::writeBytes;
using Entries = std::vector<std::string>;

class Behaviour : public ::testing::Test {
protected:
    // The application must exist before any widget is made, and the program folder before open()
    // names it.
    void SetUp() override {
        test::ensureApplication();
        fs::create_directories(dir.file(".data/glimmerfold"));
    }
    void TearDown() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds and shows a new window from the fixture's present state, and returns once it is
    // active, since focus and key tests depend on that. Whatever the window reads at its start,
    // such as folderOpener, has to be set before this call.
    frmGetFile& open() {
        frmGetFile::Setup setup;
        setup.programFolder = dir.file(".data/glimmerfold");
        // Two lines in the format of Linux's mountinfo: the root, and the test's folder as a
        // second volume mounted below it. The window so sees the same two volumes on every
        // machine.
        const std::string mounts =
            "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / " + dir.path() + " rw - ext4 x rw\n";
        setup.volumes = [mounts] { return VolumeModel::fromMountInfo(mounts); };
        // Ending the program is only counted, so the window lives on and a test can go on after
        // it.
        setup.endProgram = [this] { ++endings; };
        setup.messages = &messages;
        setup.displayMessages = &displayMessages;
        setup.displayTimer = &timer;
        // A small fixed size keeps the display from depending on the screen, and still leaves room
        // for the click at (2, 2) in shownFile().
        setup.displayHooks.showWindow = [](QWidget& display) {
            display.setGeometry(0, 0, 40, 30);
            display.show();
        };
        setup.dialogUser = &dialogs;
        // This copies the function, so a later change to the member does not reach the open
        // window.
        setup.folderOpener = folderOpener;
        window = std::make_unique<frmGetFile>(std::move(setup));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // Finds a control by object name and type; a control of that name but another type does not
    // count. The reference is good until the window is replaced or reset.
    template <class T = QWidget> T& control(const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    // For tests that need only the name in a listing: the single byte is no picture. Parent
    // folders are made as needed.
    void make(const std::string& name) {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        writeBytes(dir.file(name), "x");
    }
    // A real 6 x 4 bitmap, for tests in which the file must load. The format is BMP whatever the
    // name says.
    std::string picture(const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(test::patternPicture(6, 4).save(QString::fromStdString(path), "BMP"));
        return path;
    }
    // The lines of lstFiles.
    Entries entries() {
        const QAbstractItemModel& model = *control<QListView>("lstFiles").model();
        Entries lines;
        for (int row = 0; row < model.rowCount(); ++row)
            lines.push_back(model.index(row, 0).data().toString().toStdString());
        return lines;
    }
    // Every file of the open folder, added with the current style.
    void addAllFiles() {
        control<QListView>("File1").selectAll();
        QTest::mouseClick(&control<QPushButton>("cmdAdd"), Qt::LeftButton);
    }
    // The text of the list's tool tip on show, empty without one.
    static QString tipText() {
        // The tip is a window of its own and no child of the list maker, so the search goes over
        // the application's top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("pictureTip") && top->isVisible())
                if (auto* text = top->findChild<QLabel*>(QStringLiteral("pictureTipText")))
                    return text->text();
        return {};
    }
    // Visibility is checked because a closed display may still exist as a hidden widget; a null
    // result therefore means none is on show.
    static ShowWindow* display() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<ShowWindow*>(top); shown && shown->isVisible())
                return shown;
        return nullptr;
    }
    // The file on show, as the right-click message names it.
    std::string shownFile() {
        // Needs a display on show. The right click makes the display report its file through
        // displayMessages.
        QTest::mouseClick(display()->picTo(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        if (displayMessages.texts.empty())
            return {};
        const std::string text = displayMessages.texts.back();
        // The message is taken off again, so that asking for the file does not change the number
        // of messages a test counts.
        displayMessages.texts.pop_back();
        // The path follows the first line break. Without one, find gives npos, npos + 1 wraps to
        // 0, and the whole text is returned.
        return text.substr(text.find('\n') + 1);
    }
    // A slideshow of two pictures, started from the window.
    void startSlideshow() {
        picture("a.bmp");
        picture("b.bmp");
        // The window was opened before these pictures existed, so its file list has to be read
        // again.
        QTest::mouseClick(&control<QPushButton>("cmdRefrsh"), Qt::LeftButton);
        addAllFiles();
        ASSERT_EQ(entries().size(), 2u);
        QTest::mouseClick(&control<QPushButton>("cmdSlide"), Qt::LeftButton);
        // A failing ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(display(), nullptr);
    }

    test::TempDir dir;
    test::RecordingMessageSink messages;
    test::ScriptedMessages displayMessages;
    test::ManualTimer timer;
    test::ScriptedDialogUser dialogs;
    // Replaces the opening of a folder during a walk: it gets the descriptor of the parent folder
    // and a name, and returns a descriptor. Empty unless a test sets it before open().
    std::function<int(int, const char*)> folderOpener;
    int endings = 0;
    // Declared last, so it is destroyed before the members whose addresses it was given.
    std::unique_ptr<frmGetFile> window;
};

// Esc has two meanings: an open drop-down takes it for itself, and only without one does it reach
// Exit.
TEST_F(Behaviour, EscInAnOpenDropDownClosesItAloneThenEscEndsTheProgram) {
    frmGetFile& w = open();
    auto& drive = control<QComboBox>("Drive1");
    drive.setFocus();
    drive.showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // The key goes to the popup, which holds the keyboard while it is open; sent to the combo box
    // it would not test the same path.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(w.isVisible());

    // With nothing open, Esc on any kind of control clicks Exit.
    const char* controls[] = {"Drive1",      "Dir1",   "File1",    "cmdRefrsh",
                              "optStyle(1)", "txtPim", "lstFiles", "txtTime"};
    int expected = 0;
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        QWidget& c = control(name);
        c.setFocus();
        QTest::keyClick(&c, Qt::Key_Escape);
        // The count rises by exactly one per control, which shows both that the key got through
        // and that it did not click twice.
        EXPECT_EQ(endings, ++expected);
    }
}

TEST_F(Behaviour, EnterClicksTheFocusedButtonAsSpaceDoes) {
    open();
    auto& slide = control<QPushButton>("cmdSlide");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        slide.setFocus();
        // Key_Enter is the one on the keypad and arrives with the keypad modifier on a real
        // keyboard, so the test sends it that way.
        QTest::keyClick(&slide, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    // The empty list says so, once for each key.
    EXPECT_EQ(messages.messages.size(), 3u);
    for (const auto& message : messages.messages)
        EXPECT_EQ(message.text, "No files to show!");

    // Enter in a text box clicks nothing.
    auto& pim = control<QLineEdit>("txtPim");
    pim.setFocus();
    QTest::keyClick(&pim, Qt::Key_Return);
    EXPECT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(endings, 0);

    auto& exit = control<QPushButton>("cmdCancel");
    exit.setFocus();
    // cmdCancel is the Exit button, so Return on it ends the program once, after the text box has
    // ended nothing.
    QTest::keyClick(&exit, Qt::Key_Return);
    EXPECT_EQ(endings, 1);
}

TEST_F(Behaviour, EnterClicksTheDisplaysFocusedButton) {
    open();
    startSlideshow();
    ShowWindow* shown = display();
    const std::string first = shownFile();
    EXPECT_EQ(first, dir.file("a.bmp"));
    // cmdSwitch(1) moves the show forward, from a.bmp to b.bmp.
    QPushButton* next = shown->cmdSwitch(1);
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(shownFile(), dir.file("b.bmp"));
    QTest::keyClick(shown->cmdClose(), Qt::Key_Return);
    EXPECT_EQ(display(), nullptr);
}

TEST_F(Behaviour, AltWithALetterNeverTypes) {
    open();
    auto& pim = control<QLineEdit>("txtPim");
    auto& time = control<QLineEdit>("txtTime");
    const QString path = pim.text();
    // A premise of the test: with Save disabled, its access key finds no button to click, and the
    // letter could fall through to the text box.
    ASSERT_FALSE(control<QPushButton>("cmdSave(0)").isEnabled());
    struct Case {
        QLineEdit* box;
        Qt::Key key;
    };
    // S belongs to the disabled "&Save"; Q and X to nothing.
    const Case cases[] = {{&pim, Qt::Key_S}, {&pim, Qt::Key_Q}, {&time, Qt::Key_X}};
    for (const Case& c : cases) {
        c.box->setFocus();
        // The cursor goes to the end with nothing selected, so a letter typed by mistake would be
        // added to the text and show in the comparison below.
        c.box->end(false);
        QTest::keyClick(c.box, c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.box);
    }
    EXPECT_EQ(pim.text(), path);
    // 4 is the text the box starts with, so the X pressed in it left nothing behind.
    EXPECT_EQ(time.text(), "4");

    // Access keys still work, and plain letters still type.
    pim.setFocus();
    // Alt+C pressed in the path box moves the focus to txtTime. There the whole text is selected
    // first, so that the 7 replaces the 4.
    QTest::keyClick(&pim, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &time);
    time.selectAll();
    QTest::keyClicks(&time, "7");
    EXPECT_EQ(time.text(), "7");
}

TEST_F(Behaviour, ASlideshowTickLeavesTheKeyboardInTheListMaker) {
    frmGetFile& w = open();
    startSlideshow();
    // The user comes back to the list maker and types in the bitmap path box.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto& pim = control<QLineEdit>("txtPim");
    pim.setFocus();
    pim.end(false);
    // Fires the tick at once instead of waiting for the interval; the events are then processed so
    // that an activation still in the queue would show before the checks.
    timer.expire();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(QApplication::focusWidget(), &pim);
    QTest::keyClicks(&pim, "x");
    EXPECT_TRUE(pim.text().endsWith("x"));
    // The tick did show the next picture.
    EXPECT_EQ(shownFile(), dir.file("b.bmp"));
}

TEST_F(Behaviour, TheDisplayHasTheKeyboardAgainAfterItsMessage) {
    frmGetFile& w = open();
    startSlideshow();
    ShowWindow* shown = display();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    // While the message waits, the window manager hands the keyboard to the list maker.
    displayMessages.whileShown = [&] {
        // This runs while the message is up, so on its return the display is not the active window
        // and has to take the keyboard back itself.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    };
    QTest::mouseClick(shown->picTo(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(displayMessages.texts.size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    EXPECT_EQ(QApplication::activeWindow(), shown);
    // So Esc closes the display, not the program.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                    Qt::Key_Escape);
    EXPECT_EQ(display(), nullptr);
    EXPECT_EQ(endings, 0);
}

// The display's real message box: a child of the display, centred on it, and the display
// active once it is gone.
TEST(DisplayMessages, AreCentredOnTheDisplayAndGiveItTheKeyboardBack) {
    test::ensureApplication();
    QtMessageSink sink;
    test::ManualTimer timer;
    DisplayHooks hooks;
    // Gives each message of the display a parent window; without it the box would have nothing to
    // be centred on.
    hooks.parentMessages = frmShow::parentingTo(sink);
    hooks.showWindow = [](QWidget& display) {
        display.setGeometry(100, 50, 400, 300);
        display.show();
    };
    frmShow show(sink, timer, hooks);
    // A second window that takes the activation while the box is up, so the display cannot be
    // active at the end merely because nothing else was.
    QWidget other;
    other.setGeometry(600, 400, 100, 100);
    QWidget* parent = nullptr;
    QPoint centre;
    sink.setBeforeShow([&](QMessageBox& box) {
        // The zero timer fires inside the box's own event loop, when the box has been placed.
        // accept() then ends that loop; without it OneShow would not return.
        QTimer::singleShot(0, &box, [&] {
            parent = box.parentWidget();
            centre = box.frameGeometry().center();
            other.show();
            other.activateWindow();
            box.accept();
        });
    });
    test::TempDir dir;
    // The missing file is what makes the display show its message.
    show.OneShow(dir.file("missing.bmp"), "");
    ASSERT_NE(show.window(), nullptr);
    EXPECT_EQ(parent, show.window());
    // The display covers 400 x 300 from (100, 50), so its centre is (300, 200). Four pixels in
    // all, across and down, are allowed for rounding.
    EXPECT_LE((centre - QPoint(300, 200)).manhattanLength(), 4);
    EXPECT_TRUE(QTest::qWaitForWindowActive(show.window()));
}

TEST_F(Behaviour, ClosedFromItsTitleBarTheListMakerLeavesTheSlideshowOn) {
    frmGetFile& w = open();
    startSlideshow();
    // Closing hides the window but does not destroy it, since the fixture owns it; the slideshow
    // can keep walking its list.
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(display(), nullptr);
    EXPECT_EQ(endings, 0);
    // It goes on walking the list.
    timer.expire();
    EXPECT_EQ(shownFile(), dir.file("b.bmp"));
    // The display was the last window: closing it ends the program.
    QTest::mouseClick(display()->cmdClose(), Qt::LeftButton);
    EXPECT_EQ(display(), nullptr);
    // The count was still 0 while the display was open, so it is the closing of the last window
    // that ends the program.
    EXPECT_EQ(endings, 1);
}

TEST_F(Behaviour, LongEntriesScrollSidewaysAndShowWholeInTheirToolTip) {
    const std::string longName =
        "Holiday 2019, the beach in the morning, sunrise over the bay, img0001.jpg";
    make("a.jpg");
    make(longName);
    open();
    addAllFiles();
    const std::string shortEntry = "m, " + dir.file("a.jpg");
    const std::string longEntry = "m, " + dir.file(longName);
    // The long name has commas of its own; the entry must keep it whole after the style letter.
    ASSERT_EQ(entries(), (Entries{shortEntry, longEntry}));
    auto& list = control<QListView>("lstFiles");
    // Whole-pixel glyphs, so the same letters look the same wherever they stand.
    QFont font = list.font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    list.setFont(font);
    QTest::mouseClick(&control<QPushButton>("cmdAdd"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QModelIndex first = list.model()->index(0, 0), second = list.model()->index(1, 0);
    const int needed = list.fontMetrics().horizontalAdvance(QString::fromStdString(longEntry));
    // The short first line does not set the width of the long one.
    EXPECT_GE(list.visualRect(second).width(), needed);
    // All rows share the width of the widest, so scrolling moves them together.
    EXPECT_EQ(list.visualRect(first).width(), list.visualRect(second).width());
    // A maximum above zero means that the line is wider than the view, without which the
    // comparison below would prove nothing.
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);

    // Unscrolled, the long line ends with its file name as it does scrolled to its end: the
    // cut is in the middle.
    const auto endOfLine = [&] {
        // Grabs the visible part of the second row and cuts out the strip where its text ends, at
        // the present scroll position.
        const QRect row = list.visualRect(second);
        const QImage line = list.viewport()
                                ->grab(QRect(0, row.top(), list.viewport()->width(), row.height()))
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        // The last 60 columns up to the last one with ink in it.
        int last = line.width() - 1;
        // A column is blank when each of its pixels has the colour of the row's top-left pixel,
        // taken as the background.
        const auto blank = [&](int x) {
            for (int y = 0; y < line.height(); ++y)
                if (line.pixel(x, y) != line.pixel(0, 0))
                    return false;
            return true;
        };
        // Stopping at 60 keeps the left edge of the copy, last - 60, from going below zero.
        while (last > 60 && blank(last))
            --last;
        return line.copy(last - 60, 0, 61, line.height());
    };
    const QImage unscrolled = endOfLine();
    // First the elided line is taken, then the end of the full line, and the bar goes back to 0
    // for the tool tip check.
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    const QImage scrolled = endOfLine();
    list.horizontalScrollBar()->setValue(0);
    // Glyphs may sit a fraction of a pixel apart: the ink is compared, one pixel either way.
    ASSERT_EQ(unscrolled.size(), scrolled.size());
    // Starts at the number of pixels in the strip, which no count can exceed, so the first shift
    // always sets it.
    int fewest = unscrolled.width() * unscrolled.height();
    // Pixels darker than mid-grey count as ink. x runs from 1 to width - 2, so that x + shift
    // stays inside the picture for shifts of -1 and 1.
    for (int shift = -1; shift <= 1; ++shift) {
        int differing = 0;
        for (int y = 0; y < unscrolled.height(); ++y)
            for (int x = 1; x + 1 < unscrolled.width(); ++x)
                differing += (qGray(unscrolled.pixel(x, y)) < 128) !=
                             (qGray(scrolled.pixel(x + shift, y)) < 128);
        fewest = std::min(fewest, differing);
    }
    int ink = 0;
    for (int y = 0; y < scrolled.height(); ++y)
        for (int x = 0; x < scrolled.width(); ++x)
            ink += qGray(scrolled.pixel(x, y)) < 128;
    // Two blank strips would match perfectly, so there must be some ink before the comparison
    // means anything. With 300 inked pixels, fewer than 100 may differ.
    ASSERT_GT(ink, 20);
    // Other letters there would differ in about as many pixels as they ink.
    EXPECT_LT(fewest, ink / 3) << ink;
    // A tool tip request made by hand: the position in the viewport picks the row, the global one
    // places the tip. It is sent to the viewport, where the list's mouse positions are measured.
    QHelpEvent help(QEvent::ToolTip, list.visualRect(second).center(),
                    list.viewport()->mapToGlobal(list.visualRect(second).center()));
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_EQ(tipText(), QString::fromStdString(longEntry));
}

TEST_F(Behaviour, ToolTipsOfVeryLongEntriesAreCutInTheMiddle) {
    // Too long for any screen: the tip keeps the entry's start and its file name.
    const std::string name = std::string(200, 'x') + "-end.jpg";
    // Forty levels of a slash and 200 letters add 8040 characters to the folder's own path. No
    // such folder is made on disk; the path exists as text only.
    std::string folder = dir.path();
    for (int depth = 0; depth < 40; ++depth)
        folder += "/" + std::string(200, char('a' + depth % 26));
    ASSERT_GT(folder.size(), 8000u);
    make("a.jpg");
    open();
    auto& list = control<QListView>("lstFiles");
    const std::string entry = "m, " + folder + "/" + name;
    // The drop signal is raised directly, which brings in a path that could not be picked in the
    // file list.
    emit control<DropListView>("lstFiles").Drop(DropData::ofFiles({folder + "/" + name}));
    ASSERT_EQ(entries(), (Entries{entry}));
    const QModelIndex first = list.model()->index(0, 0);
    QHelpEvent help(QEvent::ToolTip, list.visualRect(first).center(),
                    list.viewport()->mapToGlobal(list.visualRect(first).center()));
    QApplication::sendEvent(list.viewport(), &help);
    const QString tip = tipText();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("m, ") + QString::fromStdString(dir.path())))
        << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("-end.jpg"))) << tip.toStdString();
    // U+2026 is the ellipsis that marks the cut.
    EXPECT_TRUE(tip.contains(QChar(0x2026)));
    // The limit is in pixels of the tool tip's own font, so the number of letters that fit varies
    // with the font.
    EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(tip), 640);
}

TEST_F(Behaviour, ThumbnailOfALargePhotoComesWithoutTheWindowWaiting) {
    // 6000 x 4000, made before the watch begins.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 230));
    test::writeBytes(dir.file("photo.jpg"),
                     test::jpegBytes(photo, test::JpegKind::Baseline, 80).toStdString());
    // Frees the decoded picture, 6000 * 4000 * 4 = 96 million bytes, before the measuring starts.
    photo = QImage();
    open();
    auto& list = control<QListView>("File1");
    ASSERT_EQ(list.model()->rowCount(), 1);
    const QModelIndex first = list.model()->index(0, 0);

    // The watchdog: the longest time between two turns of the event loop while the
    // thumbnail is made.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer watchdog;
    watchdog.setInterval(2);
    // The timer can fire only when the event loop turns. If work blocks the window's thread for
    // 300 ms, two firings lie at least that far apart, and the gap is kept as the longest.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    const auto tipImage = []() -> const QLabel* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("pictureTip") && top->isVisible())
                return top->findChild<QLabel*>(QStringLiteral("pictureTipImage"));
        return nullptr;
    };
    clock.start();
    watchdog.start();
    QHelpEvent help(QEvent::ToolTip, list.visualRect(first).center(),
                    list.viewport()->mapToGlobal(list.visualRect(first).center()));
    QApplication::sendEvent(list.viewport(), &help);
    // The name shows at once; the picture joins it.
    EXPECT_EQ(tipText(), QStringLiteral("photo.jpg"));
    const auto hasPicture = [&] {
        const QLabel* image = tipImage();
        return image && image->isVisible() && !image->pixmap().isNull();
    };
    // Each turn waits up to 5 ms for events, and the loop gives up after two minutes, so that a
    // thumbnail that never comes fails the test instead of hanging it.
    while (!hasPicture() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    watchdog.stop();
    ASSERT_TRUE(hasPicture());
    // 50 ms leaves room for ordinary delays, while decoding the photo in the window's thread would
    // count as one long gap.
    EXPECT_LT(longest, 50) << "the event loop stalled for " << longest << " ms";
    // Normal style: the photo cut down to the tip's size, its colour kept.
    const QImage shown = tipImage()->pixmap().toImage();
    // The longer side becomes 160 and the shape is kept, so this photo comes to about 160 x 107.
    EXPECT_EQ(std::max(shown.width(), shown.height()), 160);
    // JPEG shifts colours a little, so the blue of 230 may be off by 8.
    EXPECT_NEAR(qBlue(shown.pixel(shown.width() / 2, shown.height() / 2)), 230, 8);

    // Asked again, it comes from the cache at once.
    QHelpEvent again(QEvent::ToolTip, list.visualRect(first).center(),
                     list.viewport()->mapToGlobal(list.visualRect(first).center()));
    // No events are processed between this request and the check, so a picture made in the
    // background could not arrive in time.
    QApplication::sendEvent(list.viewport(), &again);
    EXPECT_TRUE(hasPicture());
}

TEST_F(Behaviour, ThumbnailOfAFileThatIsNoPictureSaysWhy) {
    make("notes.jpg");
    open();
    auto& list = control<QListView>("File1");
    const QModelIndex first = list.model()->index(0, 0);
    QHelpEvent help(QEvent::ToolTip, list.visualRect(first).center(),
                    list.viewport()->mapToGlobal(list.visualRect(first).center()));
    QApplication::sendEvent(list.viewport(), &help);
    // The name stands alone at first; the line break arrives with the reason once the file has
    // been tried, for which up to 20 seconds are allowed.
    EXPECT_TRUE(QTest::qWaitFor([] { return tipText().contains(QLatin1Char('\n')); }, 20000));
    EXPECT_EQ(tipText(), QStringLiteral("notes.jpg\nInvalid picture"));
}

TEST(MessageBoxes, AreWideEnoughForTheirTitle) {
    test::ensureApplication();
    QtMessageSink sink;
    int width = 0;
    sink.setBeforeShow([&](QMessageBox& box) {
        // Read from inside the box's own event loop, when its layout has given it its final width.
        // accept() then lets show() return.
        QTimer::singleShot(0, &box, [&] {
            width = box.width();
            box.accept();
        });
    });
    sink.show("x", MessageIcon::None, "Glimmerlist");
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title in a bold face, beside a window manager's icon and three buttons.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance("Glimmerlist") + 3 * 24 + 24 + 20);
}

// Each size gets a newly built window, because the layout to be checked is the one made under that
// font. 0.0 stands for the platform's own size.
TEST_F(Behaviour, CaptionsFitInOneFontOnTheTablesGrid) {
    const QFont platformFont = QApplication::font();
    for (const double points : {0.0, 12.0, 16.0}) {
        SCOPED_TRACE(points);
        QFont font = platformFont;
        if (points > 0)
            font.setPointSizeF(points);
        QApplication::setFont(font);
        window.reset();
        open();
        test::expectCaptionsFitOnTheGrid(*window);
    }
    // The font belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setFont(platformFont);
}

// A walk long enough for its dialog: the slow file system stops at the 21st folder until
// the user has clicked Cancel in the dialog, which by then counts what was read.
TEST_F(Behaviour, CancelHalfWayLeavesTheListAsItWas) {
    // The numbers run from 100 to 139, all of three digits, so order by name is also order by
    // number.
    for (int i = 0; i < 40; ++i)
        make("Tree/F" + std::to_string(100 + i) + "/p.jpg");
    // The folder opener and the dialog's watcher may run on different threads, so the flag is
    // guarded by the mutex and the counter is atomic.
    std::mutex mutex;
    std::condition_variable released;
    bool cancelled = false;
    std::atomic<int> opened{0};
    folderOpener = [&](int at, const char* name) {
        // Tree itself is the first folder opened and F100 to F118 are the next nineteen, so the
        // walk stops at F119. By then 20 folders and 19 files have been read, the numbers the
        // dialog must show.
        if (++opened == 21) {
            std::unique_lock lock(mutex);
            // The flag is tested again on every wake-up, so a release that came before the wait is
            // not missed. After 20 seconds the walk goes on anyway and the test cannot hang.
            released.wait_for(lock, std::chrono::seconds(20), [&] { return cancelled; });
        }
        return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
    make("before.jpg");
    frmGetFile& w = open();
    addAllFiles();
    const Entries before = entries();
    ASSERT_EQ(before.size(), 1u);
    // The subfolder highlighted in the folder list is the one walked.
    auto& folders = control<QListView>("Dir1");
    const auto tree = folders.model()->match(folders.model()->index(0, 0), Qt::DisplayRole,
                                             QStringLiteral("Tree"), 1, Qt::MatchExactly);
    ASSERT_EQ(tree.size(), 1);
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, Qt::NoModifier,
                      folders.visualRect(tree.front()).center());

    QString shownLabel;
    QTimer watch;
    watch.setInterval(5);
    // Looks every 5 ms, from within the events processed during the click on cmdDir below, until
    // the dialog shows the counts at which the walk is held.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = w.findChild<QProgressDialog*>("walkProgress");
        if (!dialog || !dialog->isVisible() ||
            dialog->labelText() != "Adding the files of the folder tree...\nFolders: 20\nFiles: 19")
            return;
        shownLabel = dialog->labelText();
        EXPECT_EQ(dialog->windowTitle(), "Glimmerlist");
        EXPECT_TRUE(dialog->isModal());
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        // Cancel is clicked before the walk is released. The other way round, the walk could read
        // the remaining folders before it learnt of the cancelling.
        QTest::mouseClick(cancel, Qt::LeftButton);
        watch.stop();
        std::lock_guard lock(mutex);
        cancelled = true;
        released.notify_all();
    });
    watch.start();
    // Returns only when the walk is over; the watcher does its part in the meantime.
    QTest::mouseClick(&control<QPushButton>("cmdDir"), Qt::LeftButton);
    watch.stop();
    {
        // Releases the opener once more, in case the watcher never saw the dialog and so never
        // did.
        std::lock_guard lock(mutex);
        cancelled = true;
        released.notify_all();
    }
    // Set only by the watcher, so this proves that the dialog appeared and that Cancel was really
    // clicked.
    EXPECT_FALSE(shownLabel.isEmpty());
    // The files already read when Cancel came must not be in the list: a walk adds all of its
    // files or none.
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(messages.messages.empty());
    auto* dialog = w.findChild<QProgressDialog*>("walkProgress");
    EXPECT_TRUE(!dialog || !dialog->isVisible());

    // Walked again to its end, the same tree adds every file in order.
    opened = 100;
    // With the counter at 100 it can no longer reach 21, so this walk is not held up.
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, Qt::NoModifier,
                      folders.visualRect(tree.front()).center());
    QTest::mouseClick(&control<QPushButton>("cmdDir"), Qt::LeftButton);
    const Entries all = entries();
    // The entry from before plus one for each of the 40 folders. Index 0 is before.jpg, so index 1
    // is F100 and index 40 is F139.
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all[1], "m, " + dir.file("Tree/F100/p.jpg"));
    EXPECT_EQ(all[40], "m, " + dir.file("Tree/F139/p.jpg"));
}

} // namespace
} // namespace glimmer
