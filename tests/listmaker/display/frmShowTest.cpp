/*
 * Drives the display as a user would, through slideshow starts, timer ticks, button clicks, right
 * clicks and previews, and checks the picture, position, timer and messages that result. The
 * fixture replaces what would make this slow or unpredictable: the timer expires on command,
 * messages are recorded instead of shown, and the pause in the middle of a display calls back into
 * the test. That last hook lets a test act while a picture is half drawn. A second fixture repeats
 * the main styles at 1920 x 1080, where the places can be compared with the worked numbers of the
 * paint plan.
 */
#include "listmaker/display/frmShow.h"
#include "listmaker/display/DisplayCommands.h"
#include "listmaker/display/PictureBox.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/list/BackgroundList.h"
#include "platform/failure/Failure.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace glimmer {
namespace {

using test::firstDifference;
using test::patternPicture;

class Display : public testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication();
        DisplayHooks hooks;
        // windowSize is read when the window is shown, not here, so a derived fixture can still
        // choose another size.
        hooks.showWindow = [this](QWidget& window) {
            window.setGeometry(QRect(QPoint(0, 0), windowSize));
            window.show();
        };
        hooks.letEventsRun = [this] {
            // Waiting Qt events are handled first, so the test's action meets the window as it
            // stands in the pause.
            QCoreApplication::processEvents();
            ++pauses;
            // The action is taken out before it runs, so it happens once, even if it leads to
            // another pause itself.
            if (duringPause)
                std::exchange(duringPause, {})();
        };
        hooks.parentMessages = [this](QWidget* parent) { messageParents.push_back(parent); };
        show = std::make_unique<frmShow>(messages, timer, hooks);
    }
    void TearDown() override {
        // The display goes first, then the widgets it left to deleteLater are destroyed, as no
        // event loop runs to do it.
        show.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A picture file of our own, written through Qt's writer.
    std::string picture(const std::string& name, int width = 6, int height = 4, int seed = 0) {
        const std::string path = dir.file(name);
        // Both formats keep pixels exactly, so a picture read back can be compared with
        // patternPicture for the same size and seed.
        const char* format = name.ends_with(".png") ? "PNG" : "BMP";
        EXPECT_TRUE(
            patternPicture(width, height, seed).save(QFile::decodeName(path.c_str()), format));
        return path;
    }
    // The list is shared with the slideshow, so a test that keeps its pointer can add or remove
    // entries while the show runs.
    std::shared_ptr<BackgroundList> listOf(const std::vector<std::string>& entries) {
        auto list = std::make_shared<BackgroundList>();
        for (const auto& entry : entries)
            list->add(entry);
        return list;
    }
    // startSlideshow gets the member itself and may write a corrected number back, which
    // SecondsField reads afterwards.
    void start(const std::shared_ptr<BackgroundList>& list, std::string seconds = "4") {
        txtTime = std::move(seconds);
        startSlideshow(*show, list, txtTime, messages);
    }
    void click(int index) {
        // A failed ASSERT leaves only this helper, not the calling test; it keeps a missing window
        // from being dereferenced.
        ASSERT_TRUE((show->window() != nullptr));
        QTest::mouseClick(show->window()->cmdSwitch(index), Qt::LeftButton);
    }
    void clickClose() {
        ASSERT_TRUE((show->window() != nullptr));
        QTest::mouseClick(show->window()->cmdClose(), Qt::LeftButton);
    }
    void rightClickAt(QPoint at) {
        // The release alone is sent, without a press, because it is enough to bring up the file
        // name.
        QTest::mouseRelease(show->window()->picTo(), Qt::RightButton, {}, at);
    }
    // isHidden tells whether the button itself was hidden, whatever the state of its window. Both
    // buttons must agree, so this is not simply the opposite of switchesHidden.
    bool switchesVisible() const {
        return !show->window()->cmdSwitch(0)->isHidden() &&
               !show->window()->cmdSwitch(1)->isHidden();
    }
    bool switchesHidden() const {
        return show->window()->cmdSwitch(0)->isHidden() && show->window()->cmdSwitch(1)->isHidden();
    }
    // What the window shows, from its backing store.
    QImage onScreen() const {
        return show->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    test::ManualTimer timer;
    QSize windowSize{96, 64};
    // Runs once in the next pause and is then empty; set it again for each display it should
    // interrupt.
    std::function<void()> duringPause;
    // Counts the pauses, whether or not an action was set for them.
    int pauses = 0;
    std::vector<QWidget*> messageParents;
    // Declared after the messages and the timer it was built with, so it is destroyed before them.
    std::unique_ptr<frmShow> show;
    std::string txtTime;
};

TEST_F(Display, WorkedPositionTableRowByRow) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp"), c = picture("C.bmp"),
                      d = picture("D.bmp");
    auto list = listOf({a, b, c, d});
    enum class Event { Start, Tick, Next, Prev, CloseThenStart };
    struct Row {
        Event event;
        std::int32_t position;
        std::string shown;
    };
    // The position wraps at both ends: a tick at 4 goes to 1 and Prev at 1 goes to 4. Closing does
    // not reset it, so the last start goes on from 1 to 2.
    const Row rows[] = {
        {Event::Start, 1, a},          {Event::Tick, 2, b}, {Event::Next, 3, c},
        {Event::Tick, 4, d},           {Event::Tick, 1, a}, {Event::Prev, 4, d},
        {Event::Prev, 3, c},           {Event::Prev, 2, b}, {Event::Prev, 1, a},
        {Event::CloseThenStart, 2, b},
    };
    int rowNumber = 0;
    for (const auto& row : rows) {
        // Rows are counted from 1 in a failure message, as in the table.
        SCOPED_TRACE(++rowNumber);
        switch (row.event) {
        case Event::Start:
            start(list);
            break;
        case Event::Tick:
            timer.expire();
            break;
        case Event::Next:
            click(1);
            break;
        case Event::Prev:
            click(0);
            break;
        case Event::CloseThenStart:
            clickClose();
            EXPECT_FALSE((show->window() != nullptr));
            EXPECT_FALSE(timer.isEnabled());
            // Closing gives up the slideshow's share of the list, while the entries themselves
            // stay.
            EXPECT_EQ(show->cNames, nullptr);
            EXPECT_EQ(list->count(), 4u); // the list stays with its owner
            start(list);
            break;
        }
        EXPECT_EQ(show->lPosition(), row.position);
        EXPECT_EQ(show->sShown(), row.shown);
        EXPECT_TRUE((show->window() != nullptr));
        EXPECT_TRUE(timer.isEnabled());
        EXPECT_TRUE(switchesVisible());
        EXPECT_FALSE(show->window()->cmdClose()->isHidden());
    }
    EXPECT_EQ(timer.interval(), 4000);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Display, OneEntryHidesTheSwitchesAndEveryTickShowsItAgain) {
    const std::string a = picture("A.bmp");
    start(listOf({a}));
    EXPECT_TRUE(switchesHidden());
    // With a count of 1 the step past the end leads back to position 1, the same file.
    for (int i = 0; i < 3; ++i) {
        timer.expire();
        EXPECT_EQ(show->lPosition(), 1);
        EXPECT_EQ(show->sShown(), a);
    }
}

TEST_F(Display, TwoEntriesAlternateWithPrevAndNext) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    start(listOf({a, b}));
    EXPECT_TRUE(switchesVisible());
    // With two entries both directions lead to the other one, so A and B alternate even where Next
    // turns into Prev.
    const std::pair<int, std::string> clicks[] = {{1, b}, {1, a}, {0, b}, {0, a}, {0, b}};
    for (const auto& [index, shown] : clicks) {
        click(index);
        EXPECT_EQ(show->sShown(), shown) << "after " << (index ? "Next" : "Prev");
    }
}

TEST_F(Display, ClickRestartsTheTimerForAFullInterval) {
    start(listOf({picture("A.bmp"), picture("B.bmp")}));
    // The manual timer has no running time to look at, so a restart is seen as one more call to
    // start.
    const int before = timer.starts;
    click(1);
    EXPECT_EQ(timer.starts, before + 1);
    EXPECT_TRUE(timer.isEnabled());
}

TEST_F(Display, PositionPastTheEndAfterRemovalsShowsTheFirst) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp"), c = picture("C.bmp");
    auto list = listOf({a, b, c});
    start(list);
    timer.expire();
    timer.expire();
    ASSERT_EQ(show->lPosition(), 3);
    // Position 3 now lies beyond the single entry left, and the tick must not read past the list's
    // end.
    list->remove(b);
    list->remove(c);
    timer.expire();
    EXPECT_EQ(show->lPosition(), 1);
    EXPECT_EQ(show->sShown(), a);
}

TEST_F(Display, NewListLoadedMeanwhileCountsOnlyFromTheNextStart) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp"), x = picture("X.bmp"),
                      y = picture("Y.bmp");
    auto old = listOf({a, b});
    // The running slideshow holds the old list by its own pointer; the two ticks go to 2 and back
    // to 1, still in that list.
    start(old);
    auto loaded = listOf({x, y}); // a new object, as loading a list file gives
    timer.expire();
    EXPECT_EQ(show->sShown(), b);
    timer.expire();
    EXPECT_EQ(show->sShown(), a);
    start(loaded);
    EXPECT_EQ(show->cNames, loaded);
    EXPECT_EQ(show->sShown(), y); // goes on from position 1
}

TEST_F(Display, EntriesAddedMeanwhileShowFromTheNextTick) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    auto list = listOf({a});
    start(list);
    // The count is taken anew at each tick: with one entry the step would have led back to A, with
    // two it reaches B.
    list->add(b);
    timer.expire();
    EXPECT_EQ(show->sShown(), b);
}

TEST_F(Display, EmptiedListShowsNothingAndTheSlideshowGoesOn) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    auto list = listOf({a, b});
    start(list);
    list->remove(a);
    list->remove(b);
    // Each of these steps meets an empty list; the file on show stays A and neither a message nor
    // a close follows.
    timer.expire();
    click(0); // Prev on the emptied list
    timer.expire();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE((show->window() != nullptr));
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(show->sShown(), a);
    // Whatever the position did meanwhile, the next tick must land on the only entry.
    list->add(b);
    timer.expire();
    EXPECT_EQ(show->sShown(), b);
    EXPECT_EQ(show->lPosition(), 1);
}

TEST_F(Display, SecondsField) {
    struct Case {
        const char* text;
        const char* fieldAfter;
        int interval;
    };
    // A value below 1 is replaced by 4, in the field as well as in the timer. ".5" belongs there
    // because half rounds to the even 0, while "7x" counts as 7 and keeps its text.
    const Case cases[] = {
        {"0", "4", 4000},    {"-5", "4", 4000},  {"ab", "4", 4000},   {"", "4", 4000},
        {".5", "4", 4000},   {"1", "1", 1000},   {"32", "32", 32000}, {"33", "33", 33000},
        {"99", "99", 99000}, {"7x", "7x", 7000},
    };
    auto list = listOf({picture("A.bmp")});
    for (const auto& c : cases) {
        // The same display is started again and again without closing, so each case must also
        // replace the interval of the one before.
        start(list, c.text);
        EXPECT_EQ(txtTime, c.fieldAfter) << '"' << c.text << '"';
        EXPECT_EQ(timer.interval(), c.interval) << '"' << c.text << '"';
        EXPECT_TRUE(timer.isEnabled());
    }
}

TEST_F(Display, EmptyListAtStartSaysSoAndOpensNothing) {
    start(std::make_shared<BackgroundList>());
    // One message and no window: the check comes before anything is opened.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"No files to show!"});
    EXPECT_EQ(messages.titles.front(), "Glimmerlist");
    EXPECT_EQ(messages.icons.front(), MessageIcon::None);
    EXPECT_FALSE((show->window() != nullptr));
}

TEST_F(Display, FirstPictureNoValidPictureEndsTheSlideshowBeforeItStarts) {
    const std::string text = dir.file("notes.bmp");
    // The name ends in .bmp but the content is plain words, so the file has to be rejected by what
    // it holds.
    test::writeBytes(text, "just some words\n");
    start(listOf({text, picture("B.bmp")}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Not a valid picture file!"});
    EXPECT_EQ(messages.titles.front(), "Glimmerlist");
    EXPECT_FALSE((show->window() != nullptr));
    EXPECT_FALSE(timer.isEnabled());
    // Nothing of the failed start remains, neither a shown name nor a list, and the valid second
    // entry is not tried.
    EXPECT_EQ(show->sShown(), "");
    EXPECT_EQ(show->cNames, nullptr);
}

TEST_F(Display, MissingFileAfterAShownOneKeepsThatPictureInTheNewStyle) {
    const std::string a = picture("A.bmp", 6, 4, 1);
    const std::string missing = dir.file("gone.bmp");
    start(listOf({a, "t, " + missing}));
    timer.expire();
    EXPECT_EQ(messages.texts, std::vector<std::string>{"File not found"});
    EXPECT_TRUE((show->window() != nullptr));
    EXPECT_TRUE(timer.isEnabled());
    // The missing file's name is taken over without its style prefix, although the pixels still
    // come from A, now tiled.
    EXPECT_EQ(show->sShown(), missing);
    EXPECT_EQ(firstDifference(show->window()->surface().image(),
                              test::expectedTiled(patternPicture(6, 4, 1), windowSize)),
              "");
}

TEST_F(Display, RightClickNamesTheFileOnShow) {
    const std::string a = picture("A.bmp", 10, 8);
    show->OneShow(a, "");
    // The margin around a Normal picture is the window's, not the surface's.
    rightClickAt({1, 1});
    EXPECT_TRUE(messages.texts.empty());
    QTest::mouseRelease(show->window()->picTo(), Qt::LeftButton, {}, {48, 32});
    EXPECT_TRUE(messages.texts.empty());
    rightClickAt({48, 32});
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Currently displayed file:\r\n" + a);
    EXPECT_EQ(messages.titles[0], "Glimmerlist");
    EXPECT_EQ(messages.icons[0], MessageIcon::None);
    // The margin and the left button asked for no message window, so exactly one parent was
    // recorded.
    EXPECT_EQ(messageParents, std::vector<QWidget*>{show->window()});
}

TEST_F(Display, RightClickDuringTheDrawingNamesThePictureBefore) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    // During the pause the surface fills the window, so even (1, 1) is on it. The shown name
    // changes only after the drawing: the first message has no name yet, the second still has A's.
    duringPause = [this] { rightClickAt({1, 1}); };
    show->OneShow(a, "t, ");
    duringPause = [this] { rightClickAt({1, 1}); };
    show->OneShow(b, "t, ");
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Currently displayed file:\r\n",
                                                        "Currently displayed file:\r\n" + a}));
}

TEST_F(Display, CloseDuringThePauseEndsThatDisplay) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    start(listOf({a, b}));
    // The window disappears in the middle of the tick's display. That display must then stop
    // without touching it, and B is never recorded as shown.
    duringPause = [this] { clickClose(); };
    show->window()->cmdClose()->show(); // a user clicks it where it was
    timer.expire();
    EXPECT_FALSE((show->window() != nullptr));
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(show->sShown(), a);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Display, SecondClickWhileTheFirstIsDrawingIsIgnored) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp"), c = picture("C.bmp");
    start(listOf({a, b, c}));
    // The handler is called directly from inside the first click's pause. Had it run, the position
    // would be 3 instead of 2.
    duringPause = [this] { show->cmdSwitch_Click(1); };
    click(1);
    EXPECT_EQ(show->lPosition(), 2);
    EXPECT_EQ(show->sShown(), b);
    EXPECT_TRUE(timer.isEnabled());
}

TEST_F(Display, TicksDueWhileAMessageWaitsAreNotRun) {
    const std::string a = picture("A.bmp");
    start(listOf({a, dir.file("gone.bmp"), picture("C.bmp")}));
    // The tick arrives while the message for the missing file is still open. If it ran, the
    // position would move on to 3.
    messages.whileShown = [this] { timer.expire(); };
    timer.expire();
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(show->lPosition(), 2);
}

TEST_F(Display, EscAndDoubleClicksClose) {
    const std::string a = picture("A.bmp", 10, 8);
    // Esc, then double clicks on the picture, on the margin as seen by the surface, and on the
    // window itself.
    const std::function<void()> closers[] = {
        [this] { QTest::keyClick(show->window(), Qt::Key_Escape); },
        [this] {
            QTest::mouseDClick(show->window()->picTo(), Qt::LeftButton, {}, {48, 32});
        },
        [this] {
            QTest::mouseDClick(show->window()->picTo(), Qt::LeftButton, {}, {1, 1});
        },
        [this] {
            QTest::mouseDClick(show->window(), Qt::LeftButton, {}, {1, 1});
        },
    };
    for (const auto& closeIt : closers) {
        // Each round opens the window again, since the round before closed it.
        show->OneShow(a, "");
        ASSERT_TRUE((show->window() != nullptr));
        closeIt();
        EXPECT_FALSE((show->window() != nullptr));
    }
}

TEST_F(Display, PreviewDuringASlideshowHidesTheSwitchesAndTheTimerGoesOn) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp"), p = picture("P.bmp");
    start(listOf({a, b}));
    // The preview comes from outside the list, so it leaves the position at 1 and the next tick
    // goes to B. The switches stay hidden even then.
    previewSelected(*show, dir.path(), std::string("P.bmp"), "m, ");
    EXPECT_EQ(show->sShown(), p);
    EXPECT_TRUE(switchesHidden());
    EXPECT_TRUE(timer.isEnabled());
    timer.expire();
    EXPECT_EQ(show->sShown(), b);
    EXPECT_TRUE(switchesHidden());
}

TEST_F(Display, PreviewJoinsFolderAndNameWithOneSeparator) {
    previewSelected(*show, "/", std::nullopt, "");
    EXPECT_FALSE((show->window() != nullptr)); // nothing selected: nothing happens
    // The root folder already ends in a slash and gets no second one; the temporary folder's path
    // has none and gets one. Neither file exists, which accounts for the two messages, but the
    // joined path can still be read from sShown.
    previewSelected(*show, "/", std::string("glimmer-no-such.bmp"), "");
    EXPECT_EQ(show->sShown(), "/glimmer-no-such.bmp");
    previewSelected(*show, dir.path(), std::string("none.bmp"), "");
    EXPECT_EQ(show->sShown(), dir.path() + "/none.bmp");
    EXPECT_EQ(messages.texts.size(), 2u);
}

TEST_F(Display, PreviewLeavesPositionListAndTimerAlone) {
    const std::string a = picture("A.bmp");
    show->OneShow(a, "t, ");
    // The position stays at 0 and no list is set, because those belong to the slideshow and not to
    // OneShow.
    EXPECT_EQ(show->lPosition(), 0);
    EXPECT_EQ(show->cNames, nullptr);
    EXPECT_FALSE(timer.isEnabled());
}

TEST_F(Display, UnknownPrefixShowsTheClearedSurfaceWithTheLastNormalPicture) {
    const std::string a = picture("A.bmp", 5, 3, 2), b = picture("B.bmp", 7, 7, 4);
    show->OneShow(a, "");
    // The prefix is case sensitive: "T, " is cut off the name but selects no style. The surface is
    // then black with A, the last Normal picture, at its top left corner, and B's pixels do not
    // appear.
    show->OneShow(b, "T, ");
    EXPECT_EQ(show->sShown(), b);
    EXPECT_FALSE(show->window()->cmdClose()->isHidden());
    QImage expected(windowSize, QImage::Format_RGB32);
    expected.fill(Qt::black);
    const QImage own = patternPicture(5, 3, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected.setPixel(x, y, own.pixel(x, y));
    EXPECT_EQ(firstDifference(show->window()->surface().image(), expected), "");
}

TEST_F(Display, ClosingKeepsShownAndPosition) {
    const std::string a = picture("A.bmp"), b = picture("B.bmp");
    start(listOf({a, b}));
    clickClose();
    EXPECT_FALSE((show->window() != nullptr));
    // The name and the position live in frmShow and not in the window, which is why a later start
    // can go on from there.
    EXPECT_EQ(show->sShown(), a);
    EXPECT_EQ(show->lPosition(), 1);
    show->OneShow(b, "");
    EXPECT_TRUE((show->window() != nullptr));
    // The reopened window has a picture loaded again, at the default 6 x 4 of the fixture's files.
    EXPECT_TRUE(show->window()->fromPicture.size() == QSize(6, 4));
}

// The display at the size used for the paint plan's worked numbers: 1920 x 1080 pixels is 28800 x
// 16200 twips, and the picture is 400 x 300.
class WorkedExample : public Display {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so the size is in place before a window can be shown.
        windowSize = {1920, 1080};
        Display::SetUp();
        path = picture("worked.png", 400, 300, 9);
        pattern = patternPicture(400, 300, 9);
    }
    // Compares the screen with what should show, away from the buttons.
    void expectScreen(const QImage& expected) {
        QImage screen = onScreen();
        QImage wanted = expected.copy();
        // The same blanking as in the test at two device pixels, here with a scale of 1.
        test::blankButtons(*show->window(), 1, screen, wanted);
        EXPECT_EQ(firstDifference(screen, wanted), "");
    }
    std::string path;
    QImage pattern;
};

TEST_F(WorkedExample, NormalIsCentredOnBlack) {
    show->OneShow(path, "");
    // (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    EXPECT_EQ(show->window()->picTo()->place(), QRect(760, 390, 400, 300));
    QImage expected(windowSize, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            expected.setPixel(760 + x, 390 + y, pattern.pixel(x, y));
    expectScreen(expected);
    EXPECT_TRUE(show->window()->picFrom()->isHidden());
}

TEST_F(WorkedExample, TiledAndMirrorTiledOnScreen) {
    show->OneShow(path, "t, ");
    expectScreen(test::expectedTiled(pattern, windowSize));
    // The window is still open with the tiles on it, so the mirrored display has to cover every
    // one of them.
    show->OneShow(path, "m, ");
    expectScreen(test::expectedMirrorTiled(pattern, windowSize));
}

TEST_F(WorkedExample, ButtonPlaces) {
    show->OneShow(path, "m, ");
    // The plan's twips divided by 15 and rounded to the nearest pixel: 27935 gives 1862.33 and so
    // 1862, 27220 gives 1814.67 and so 1815, 26505 gives exactly 1767, and 15785 gives 1052.
    EXPECT_EQ(show->window()->cmdClose()->geometry(), QRect(1862, 1052, 51, 21));
    EXPECT_EQ(show->window()->cmdSwitch(1)->pos(), QPoint(1815, 1052));
    EXPECT_EQ(show->window()->cmdSwitch(0)->pos(), QPoint(1767, 1052));
}

TEST_F(WorkedExample, PauseShowsTheClearedSurfaceWithTheNewPictureAtTheCorner) {
    show->OneShow(path, "");
    bool checked = false;
    // Set after the first display, so these checks run in the pause of the second one only.
    duringPause = [&] {
        EXPECT_TRUE(show->window()->cmdClose()->isHidden());
        EXPECT_FALSE(show->window()->picFrom()->isHidden());
        EXPECT_EQ(show->window()->picFrom()->geometry(), QRect(0, 0, 400, 300));
        EXPECT_EQ(show->window()->picTo()->place(), QRect(0, 0, 1920, 1080));
        checked = true;
    };
    show->OneShow(path, "t, ");
    // Without this flag the test would pass even if the pause never came and nothing inside it was
    // checked.
    EXPECT_TRUE(checked);
    // One pause for each display, the Normal one included.
    EXPECT_EQ(pauses, 2);
}

} // namespace
} // namespace glimmer
