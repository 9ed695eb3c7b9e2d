// The display on a screen with two device pixels per logical pixel: one picture pixel must
// still land on one screen pixel.
#include "listmaker/browse/VolumeModel.h"
#include "listmaker/display/PictureBox.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/frmShow.h"
#include "listmaker/frmGetFile.h"
#include "tests/listmaker/CaptionCheck.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace glimmer {
namespace {

// Gives each test a display in a window of 200 by 120 logical pixels, which is 400 by 240 device
// pixels at scale 2. The expected images are built in device pixels.
class HiDpiDisplay : public testing::Test {
protected:
    void SetUp() override {
        // Qt reads the scale factor when the application object is created, so it must be set
        // before ensureApplication(). Setting it later in the same process would have no effect.
        qputenv("QT_SCALE_FACTOR", "2");
        test::ensureApplication();
        DisplayHooks hooks;
        // Gives the window a fixed size in place of the whole screen, so the expected positions do
        // not depend on the machine.
        hooks.showWindow = [](QWidget& window) {
            window.setGeometry(0, 0, 200, 120);
            window.show();
        };
        show = std::make_unique<frmShow>(messages, timer, hooks);
        path = dir.file("pic.bmp");
        ASSERT_TRUE(picture.save(QFile::decodeName(path.c_str()), "BMP"));
    }
    void TearDown() override {
        // The display goes first, then its pending deferred deletes are run while messages and
        // timer still exist, since those members outlive TearDown.
        show.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void expectScreen(const QImage& expected) {
        QImage screen = show->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // blankButtons writes to both images, so the caller's const image is copied first.
        QImage wanted = expected.copy();
        test::blankButtons(*show->window(), 2, screen, wanted);
        EXPECT_EQ(test::firstDifference(screen, wanted), "");
    }

    test::TempDir dir;
    test::ScriptedMessages messages;
    test::ManualTimer timer;
    std::unique_ptr<frmShow> show;
    // Odd sides leave a remainder when centred in an even surface, which puts the picture on
    // device pixels that no whole logical coordinate can name.
    const QImage picture = test::patternPicture(7, 5, 3);
    std::string path;
};

TEST_F(HiDpiDisplay, TilesAreDrawnInDevicePixels) {
    show->OneShow(path, "m, ");
    ASSERT_EQ(show->window()->devicePixelSize(), QSize(400, 240));
    // Checks the painted surface first and then the grabbed window, so a failure tells wrong
    // painting apart from a wrong copy to the screen.
    EXPECT_EQ(test::firstDifference(show->window()->surface().image(),
                                    test::expectedMirrorTiled(picture, {400, 240})),
              "");
    expectScreen(test::expectedMirrorTiled(picture, {400, 240}));
}

TEST_F(HiDpiDisplay, NormalPictureKeepsItsPixelSizeAndRightClicksMapToIt) {
    show->OneShow(path, "");
    // The place is in device pixels: (400 - 7) / 2 = 196 and (240 - 5) / 2 = 117, both rounded
    // down. In logical pixels the top would be 58.5.
    EXPECT_EQ(show->window()->picTo()->place(), QRect(196, 117, 7, 5));
    QImage expected(400, 240, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            expected.setPixel(196 + x, 117 + y, picture.pixel(x, y));
    expectScreen(expected);
    // Logical (97, 58) is device (194, 116): the margin. Logical (99, 59) is on the picture.
    QTest::mouseRelease(show->window()->picTo(), Qt::RightButton, {}, {97, 58});
    EXPECT_TRUE(messages.texts.empty());
    // The click becomes device (198, 118), two pixels right and one down inside the picture. Taken
    // unscaled, (99, 59) would lie in the margin and bring no message.
    QTest::mouseRelease(show->window()->picTo(), Qt::RightButton, {}, {99, 59});
    EXPECT_EQ(messages.texts.size(), 1u);
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

// At two device pixels a logical pixel, the List Maker's captions fit as they do at one.
// The List Maker with scripted boxes and a hand-driven timer, which live as long as it.
struct ListMakerUnderTest {
    // The setup receives pointers to this object's own members, so the object must stay where it
    // was built. That is also why the window is made in the body, after the pointers are filled
    // in.
    explicit ListMakerUnderTest(frmGetFile::Setup setup) {
        setup.endProgram = [] {};
        setup.messages = &messages;
        setup.displayMessages = &displayMessages;
        setup.displayTimer = &timer;
        window.emplace(std::move(setup));
        window->show();
    }
    test::ScriptedMessages messages, displayMessages;
    test::ManualTimer timer;
    // Declared last so that it is destroyed first, while the message boxes and timer it points to
    // still exist.
    std::optional<frmGetFile> window;
};

TEST(HiDpiListMaker, CaptionsFitInOneFontOnTheTablesGrid) {
    qputenv("QT_SCALE_FACTOR", "2");
    test::ensureApplication();
    // Stops the test if the application was already made at another scale, since the caption check
    // would then prove nothing about scale 2.
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    test::TempDir dir;
    frmGetFile::Setup setup;
    setup.programFolder = dir.path();
    ListMakerUnderTest shown(std::move(setup));
    frmGetFile& window = *shown.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::expectCaptionsFitOnTheGrid(window);
}

// A thumbnail is drawn in device pixels, as the display paints: twice the size at scale 2.
TEST(HiDpiListMaker, ThumbnailsAreMadeInDevicePixels) {
    qputenv("QT_SCALE_FACTOR", "2");
    test::ensureApplication();
    test::TempDir dir;
    ASSERT_TRUE(QImage(test::patternPicture(400, 300, 3))
                    .save(QString::fromStdString(dir.file("big.bmp")), "BMP"));
    frmGetFile::Setup setup;
    setup.programFolder = dir.path();
    // Two lines in the Linux mountinfo format: a root volume, and a second one mounted on the
    // temporary folder with the root as its parent. The test thus does not depend on the machine's
    // real mounts.
    const std::string mounts =
        "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / " + dir.path() + " rw - ext4 x rw\n";
    setup.volumes = [mounts] { return VolumeModel::fromMountInfo(mounts); };
    ListMakerUnderTest shown(std::move(setup));
    frmGetFile& window = *shown.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListView*>(QStringLiteral("File1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // visualRect gives viewport coordinates, so the help event goes to the viewport and not to the
    // list itself. It stands in for the mouse resting on the file's row.
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    // Searches the top-level windows afresh on each call, because the tip may not exist yet when
    // polling starts. A null pixmap means it is not showing.
    const auto picture = []() -> QPixmap {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("pictureTip") && top->isVisible())
                if (auto* image = top->findChild<QLabel*>(QStringLiteral("pictureTipImage")))
                    return image->pixmap();
        return {};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture().isNull(); }, 20000));
    // Mirror Tiled at start: a block of four quarters, each 160 device pixels wide.
    EXPECT_EQ(picture().size(), QSize(320, 240));
    // With this ratio the pixmap takes up 160 by 120 logical pixels, so its pixels land one to one
    // on the screen.
    EXPECT_EQ(picture().devicePixelRatio(), 2.0);
}

} // namespace
} // namespace glimmer
