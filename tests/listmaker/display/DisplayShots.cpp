// Shows a picture in each style on a real X server, keeps a screenshot of each and checks
// that the screen shows what the paints give, that the window covers the screen and that it
// asked for no task-bar entry. Run by screenshots.sh under Xvfb.
#include "listmaker/display/PictureBox.h"
#include "listmaker/display/QtDisplayTimer.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/frmShow.h"
#include "platform/picture/LinkedPictureHelpers.h"
#include "tests/listmaker/display/DisplayFixtures.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace glimmer;

// Reads the state from the X server's _NET_WM_STATE property and not from Qt's own flags. The list
// is empty when Qt is not running on X11 or the property is absent.
std::vector<std::string> windowStates(QWidget& window) {
    std::vector<std::string> names;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return names;
    Display* display = x11->display();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length 64 counts 32-bit units, so at most 64 atoms come back. A missing property still
    // returns Success, hence the second test on data.
    if (XGetWindowProperty(display, static_cast<::Window>(window.winId()),
                           XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib delivers 32-bit items as an array of long, the width of Atom, even where long has
        // 64 bits.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            names.emplace_back(name);
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    if (argc < 2) {
        std::fprintf(stderr, "usage: display-shots OUTPUT-FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QFile::decodeName(argv[1]);
    test::TempDir dir;
    // The centred case below repeats 64 and 48 as literals, so the sizes must change together.
    const QImage picture = test::patternPicture(64, 48, 5);
    const std::string path = dir.file("shot.bmp");
    picture.save(QFile::decodeName(path.c_str()), "BMP");

    test::ScriptedMessages messages;
    QtDisplayTimer timer;
    frmShow show(messages, timer);
    int failures = 0;
    // Counts a failure and lets the run go on, so one run reports the problems of all three
    // styles.
    const auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "display-shots: %s\n", what.c_str());
        ++failures;
    };

    struct Shot {
        const char* prefix;
        const char* name;
    };
    for (const Shot shot :
         {Shot{"", "normal"}, Shot{"t, ", "tiled"}, Shot{"m, ", "mirror-tiled"}}) {
        show.OneShow(path, shot.prefix);
        ShowWindow* window = show.window();
        if (!window) {
            fail(std::string(shot.name) + ": the window closed");
            continue;
        }
        const QRect screen = window->screen()->geometry();
        // A window manager applies full screen asynchronously, so the geometry is polled for up to
        // 5 seconds. After a timeout the shot is still taken and compared.
        if (!QTest::qWaitForWindowExposed(window) ||
            !QTest::qWaitFor([&] { return window->geometry() == screen; }, 5000))
            fail(std::string(shot.name) + ": the window does not cover the screen");
        window->repaint();
        QCoreApplication::processEvents();
        QImage grabbed =
            window->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        // Saved before blankButtons changes the image, so the kept screenshot still has its
        // buttons.
        grabbed.save(out + "/" + QString::fromLatin1(shot.name) + ".png", "PNG");

        QImage expected;
        const QSize size = screen.size();
        if (std::string(shot.prefix) == "t, ") {
            expected = test::expectedTiled(picture, size);
        } else if (std::string(shot.prefix) == "m, ") {
            expected = test::expectedMirrorTiled(picture, size);
        } else {
            expected = QImage(size, QImage::Format_RGB32);
            expected.fill(Qt::black);
            // Centres the picture with integer division: on a 1280 by 1024 screen it starts at
            // (608, 488). The screen must be at least 64 by 48, or setPixel would get coordinates
            // outside the image.
            const QPoint at((size.width() - 64) / 2, (size.height() - 48) / 2);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    expected.setPixel(at.x() + x, at.y() + y, picture.pixel(x, y));
        }
        test::blankButtons(*window, 1, grabbed, expected);
        const std::string difference = test::firstDifference(grabbed, expected);
        if (!difference.empty())
            fail(std::string(shot.name) + ": " + difference);

        const auto states = windowStates(*window);
        if (!contains(states, "_NET_WM_STATE_SKIP_TASKBAR"))
            fail(std::string(shot.name) + ": no _NET_WM_STATE_SKIP_TASKBAR");
        if (!contains(states, "_NET_WM_STATE_FULLSCREEN"))
            fail(std::string(shot.name) + ": no _NET_WM_STATE_FULLSCREEN");
        // Qt::Tool includes the Qt::Window bit, which ordinary top-level windows also carry, so
        // that bit is masked out. What remains is 0xa, the dialog and popup bits, and either one
        // counts as a failure.
        if (window->windowFlags() & (Qt::Tool & ~Qt::Window))
            fail(std::string(shot.name) + ": a tool window");
        // A new window for each style: closing and reopening must ask again.
        show.close();
        // No exec() loop is running, and processEvents() does not deliver deferred deletes here,
        // so they are sent by hand before the next style opens its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No message is expected in this run, so each recorded one counts as a failure.
    for (const auto& text : messages.texts)
        fail("message: " + text);
    std::printf("display-shots: %d failure(s); screenshots in %s\n", failures, argv[1]);
    // Exit status 0 means all checks passed and 1 that some failed; 2 is kept for a missing
    // argument.
    return failures == 0 ? 0 : 1;
}
