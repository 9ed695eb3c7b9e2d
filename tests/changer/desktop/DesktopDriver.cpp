// A small program for the desktop's whole-process tests: it runs one backend on a bitmap,
// makes picture fixtures, and checks what an X server or GSettings shows afterwards.
// GIO first: Qt's keyword macros break its headers.
#include "changer/desktop/LinkedDesktops.h"
#include <gio/gio.h>

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DesktopChooser.h"
#include "changer/desktop/X11Desktop.h"

#include "platform/failure/Failure.h"

#include <QImage>

// Xlib after Qt: its macros (Status, None ...) break Qt's headers.
#include "changer/desktop/XErrorTrap.h"
#include "changer/desktop/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace glimmer;

namespace {

int usage() {
    std::cerr
        << "usage: desktop_driver run KIND|auto PATH t|n [centre|stretch|fit|fill]\n"
           "       desktop_driver make-bmp PATH.bmp|PATH.jpg WIDTH HEIGHT SEED\n"
           "       desktop_driver compare-root XWD BMP t|n|centre|stretch|fit|fill [WxH+X+Y...]\n"
           "       desktop_driver root-pixmap-valid\n"
           "       desktop_driver set-root-pixmap ID\n"
           "       desktop_driver hold-root-pixmap\n"
           "       desktop_driver hold-window-as-root-pixmap\n"
           "       desktop_driver watch SCHEMA KEY COUNT SECONDS\n";
    return 2;
}

// Runs store then reload, as the changer does: a store failure is reported and the reload
// still runs.
int run(const std::string& kindName, const std::string& path, const std::string& letter,
        const std::string& placementName) {
    std::unique_ptr<Desktop> desktop;
    if (!placementName.empty()) {
        // The x11 backend with a placement of its own.
        const std::pair<const char*, Placement> names[] = {{"centre", Placement::Centre},
                                                           {"stretch", Placement::Stretch},
                                                           {"fit", Placement::Fit},
                                                           {"fill", Placement::Fill}};
        const auto* named = std::find_if(std::begin(names), std::end(names),
                                         [&](const auto& n) { return placementName == n.first; });
        if (kindName != "x11" || named == std::end(names))
            return usage();
        desktop = std::make_unique<X11Desktop>(named->second);
    } else if (kindName == "auto") {
        desktop = chooseDesktop();
    } else {
        const auto kind = desktopKindNamed(kindName);
        if (!kind)
            return usage();
        desktop = makeDesktop(*kind);
    }
    const bool tiled = letter == "t";
    // The run hands its desktop an absolute path.
    const std::string absolute = absoluteBitmapPath(path);
    try {
        desktop->store(absolute, tiled);
    } catch (const Failure& failure) {
        std::cout << "failure " << failure.number() << "\n";
    }
    try {
        desktop->reload(absolute, tiled);
    } catch (const Failure& failure) {
        std::cout << "failure " << failure.number() << "\n";
    }
    return 0;
}

// Every pixel differs from its neighbours, so a shift by one shows.
int makeBmp(const std::string& path, int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned v = (static_cast<unsigned>(x) * 73856093u) ^
                               (static_cast<unsigned>(y) * 19349663u) ^ (seed * 83492791u);
            image.setPixel(x, y,
                           qRgb(static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff),
                                static_cast<int>((v >> 16) & 0xff) | 1));
        }
    // The name's extension picks the format (BMP, JPEG, PNG ...).
    return image.save(QString::fromLocal8Bit(path.c_str())) ? 0 : 1;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

// A channel's value in a pixel, and what an 8-bit value becomes in a channel that narrow.
int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    return static_cast<int>((pixel & mask) >> shift);
}
int narrowed(int value, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    while (!(mask & 1))
        mask >>= 1;
    return static_cast<int>(std::lround(value * static_cast<double>(mask) / 255.0));
}

struct Area {
    int x, y, width, height;
};

// "WxH+X+Y", as xrandr writes a monitor without its millimetres.
bool parseArea(const std::string& text, Area& area) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%dx%d+%d+%d%c", &area.width, &area.height, &area.x, &area.y,
                       &tail) == 4;
}

// Where a picture lands on a monitor and which of its pixels shows at a root pixel, worked
// out in floating point from what each placement means.
class Expected {
public:
    Expected(const QImage& picture, const std::string& mode, std::vector<Area> monitors)
        : picture_(picture), mode_(mode), monitors_(std::move(monitors)) {}

    QRgb at(int x, int y) const {
        if (picture_.isNull())
            return qRgb(0, 0, 0);
        const int w = picture_.width(), h = picture_.height();
        if (mode_ == "t")
            return picture_.pixel(x % w, y % h);
        // The last monitor listed that holds the pixel: the tests use monitors that do not
        // overlap.
        for (const Area& m : monitors_) {
            if (x < m.x || x >= m.x + m.width || y < m.y || y >= m.y + m.height)
                continue;
            double pw = w, ph = h;
            if (mode_ == "stretch") {
                pw = m.width;
                ph = m.height;
            } else if (mode_ == "fit" || mode_ == "fill") {
                const double sx = double(m.width) / w, sy = double(m.height) / h;
                const double scale = mode_ == "fit" ? std::min(sx, sy) : std::max(sx, sy);
                pw = std::max(1.0, std::round(w * scale));
                ph = std::max(1.0, std::round(h * scale));
            }
            // The placed picture's top-left corner: centred, halves toward the monitor's
            // corner.
            const double left = m.x + std::trunc((m.width - pw) / 2);
            const double top = m.y + std::trunc((m.height - ph) / 2);
            const double u = x - left, v = y - top;
            if (u < 0 || u >= pw || v < 0 || v >= ph)
                return qRgb(0, 0, 0);
            const int sx = static_cast<int>(std::floor((u + 0.5) * w / pw));
            const int sy = static_cast<int>(std::floor((v + 0.5) * h / ph));
            return picture_.pixel(sx, sy);
        }
        return qRgb(0, 0, 0);
    }

private:
    QImage picture_;
    std::string mode_;
    std::vector<Area> monitors_;
};

// Compares an `xwd -root` capture (TrueColor, 16 or 32 bits a pixel) with the bitmap as
// MODE lays it: t tiled from (0, 0); n or centre, stretch, fit, fill on each monitor (the
// whole capture when none is given), black around it.
int compareRoot(const std::string& xwdPath, const std::string& bmpPath, const std::string& mode,
                const std::vector<std::string>& monitorTexts) {
    std::ifstream in(xwdPath, std::ios::binary);
    const std::string xwd{std::istreambuf_iterator<char>(in), {}};
    if (xwd.size() < 100) {
        std::cerr << "no capture\n";
        return 1;
    }
    auto field = [&](int index) { return bigEndian(xwd, static_cast<std::size_t>(index) * 4); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5),
                        byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                        redMask = field(14), greenMask = field(15), blueMask = field(16),
                        colours = field(19);
    if (bitsPerPixel != 32 && bitsPerPixel != 16) {
        std::cerr << "capture has " << bitsPerPixel << " bits a pixel\n";
        return 1;
    }
    const std::size_t pixels = headerSize + colours * 12u;
    if (xwd.size() < pixels + std::size_t(bytesPerLine) * height) {
        std::cerr << "capture too short\n";
        return 1;
    }
    std::vector<Area> monitors;
    for (const std::string& text : monitorTexts) {
        Area area{};
        if (!parseArea(text, area)) {
            std::cerr << "not a monitor: " << text << "\n";
            return 2;
        }
        monitors.push_back(area);
    }
    if (monitors.empty())
        monitors.push_back({0, 0, static_cast<int>(width), static_cast<int>(height)});
    QImage picture;
    if (!bmpPath.empty())
        picture =
            QImage(QString::fromLocal8Bit(bmpPath.c_str())).convertToFormat(QImage::Format_RGB32);
    const Expected expected(picture, mode == "n" ? "centre" : mode, monitors);
    const int bytes = static_cast<int>(bitsPerPixel / 8);
    for (int y = 0; y < static_cast<int>(height); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const std::size_t at = pixels + std::size_t(y) * bytesPerLine +
                                   std::size_t(x) * static_cast<std::size_t>(bytes);
            std::uint32_t pixel = 0;
            for (int i = 0; i < bytes; ++i) {
                const auto byte = static_cast<unsigned char>(xwd[at + static_cast<std::size_t>(i)]);
                pixel |= std::uint32_t(byte)
                         << (byteOrder == LSBFirst ? 8 * i : 8 * (bytes - 1 - i));
            }
            const int seen[] = {channel(pixel, redMask), channel(pixel, greenMask),
                                channel(pixel, blueMask)};
            const QRgb want = expected.at(x, y);
            const int wanted[] = {narrowed(qRed(want), redMask), narrowed(qGreen(want), greenMask),
                                  narrowed(qBlue(want), blueMask)};
            if (!std::equal(std::begin(seen), std::end(seen), std::begin(wanted))) {
                std::fprintf(stderr, "pixel (%d, %d): seen %d,%d,%d, wanted %d,%d,%d\n", x, y,
                             seen[0], seen[1], seen[2], wanted[0], wanted[1], wanted[2]);
                return 1;
            }
        }
    return 0;
}

int rootPixmapValid() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    int result = 1;
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        const auto pixmap =
            readProperty32(display, root, XInternAtom(display, name, False), XA_PIXMAP);
        if (!pixmap) {
            std::cerr << name << " not set\n";
            result = 1;
            break;
        }
        XErrorTrap trap(display);
        Window r;
        int x, y;
        unsigned w, h, b, d;
        const Status ok = XGetGeometry(display, *pixmap, &r, &x, &y, &w, &h, &b, &d);
        if (!ok || trap.failed()) {
            std::cerr << name << " names no pixmap\n";
            result = 1;
            break;
        }
        std::cout << name << " " << *pixmap << " " << w << "x" << h << "\n";
        result = 0;
    }
    XCloseDisplay(display);
    return result;
}

void setPixmapProperty(Display* display, const char* name, unsigned long id) {
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False),
                    XA_PIXMAP, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&id), 1);
}

// Both names set to an id that no longer names anything, as after a server's clients came
// and went.
int setRootPixmap(unsigned long id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    setPixmapProperty(display, "_XROOTPMAP_ID", id);
    setPixmapProperty(display, "ESETROOT_PMAP_ID", id);
    XCloseDisplay(display);
    return 0;
}

// Another program's drawable, held while this program runs: its background pixmap published
// in _XROOTPMAP_ID alone; or under ESETROOT_PMAP_ID while _XROOTPMAP_ID names another of its
// pixmaps (the two names disagree, so neither is a setter's to free); or a window of its own
// under both names (what a stale id can have become). Prints "ready", waits for a line, then
// checks its connection still stands.
enum class Foreign { RootPixmap, SetterPixmap, Window };

int holdForeign(Foreign what) {
    const bool window = what == Foreign::Window;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    Drawable held = None;
    if (window) {
        held = XCreateSimpleWindow(display, root, 0, 0, 8, 8, 0, 0, 0);
        setPixmapProperty(display, "_XROOTPMAP_ID", held);
        setPixmapProperty(display, "ESETROOT_PMAP_ID", held);
    } else if (what == Foreign::SetterPixmap) {
        const auto depth = static_cast<unsigned>(DefaultDepth(display, 0));
        held = XCreatePixmap(display, root, 8, 8, depth);
        setPixmapProperty(display, "_XROOTPMAP_ID", XCreatePixmap(display, root, 8, 8, depth));
        setPixmapProperty(display, "ESETROOT_PMAP_ID", held);
    } else {
        held = XCreatePixmap(display, root, 8, 8, static_cast<unsigned>(DefaultDepth(display, 0)));
        setPixmapProperty(display, "_XROOTPMAP_ID", held);
        XDeleteProperty(display, root, XInternAtom(display, "ESETROOT_PMAP_ID", False));
    }
    XSync(display, False);
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    // A killed connection ends the program here through Xlib's I/O error handler.
    Window r;
    int x, y;
    unsigned w, h, b, d;
    XGetGeometry(display, held, &r, &x, &y, &w, &h, &b, &d);
    XCloseDisplay(display);
    return 0;
}

struct Watch {
    GMainLoop* loop;
    int left;
};

// Prints "ready" once it listens, then one line a change; ends after COUNT changes, or
// fails after SECONDS without them.
int watch(const std::string& schema, const std::string& key, int count, int seconds) {
    GSettings* settings = g_settings_new(schema.c_str());
    g_free(g_settings_get_string(settings, key.c_str()));
    Watch state{g_main_loop_new(nullptr, FALSE), count};
    g_signal_connect(settings, ("changed::" + key).c_str(),
                     G_CALLBACK(+[](GSettings* s, const char* name, gpointer data) {
                         auto* w = static_cast<Watch*>(data);
                         char* value = g_settings_get_string(s, name);
                         std::cout << "changed " << value << std::endl;
                         g_free(value);
                         if (--w->left == 0)
                             g_main_loop_quit(w->loop);
                     }),
                     &state);
    g_timeout_add_seconds(
        static_cast<guint>(seconds),
        +[](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<Watch*>(data)->loop);
            return G_SOURCE_REMOVE;
        },
        &state);
    std::cout << "ready" << std::endl;
    g_main_loop_run(state.loop);
    g_main_loop_unref(state.loop);
    g_object_unref(settings);
    return state.left == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    glimmer::useModuleDesktops(glimmer::linkedModuleDesktop);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 4 || args.size() == 5) && args[0] == "run")
        return run(args[1], args[2], args[3], args.size() == 5 ? args[4] : "");
    if (args.size() == 5 && args[0] == "make-bmp")
        return makeBmp(args[1], std::stoi(args[2]), std::stoi(args[3]),
                       static_cast<unsigned>(std::stoul(args[4])));
    if (args.size() >= 4 && args[0] == "compare-root")
        return compareRoot(args[1], args[2], args[3], {args.begin() + 4, args.end()});
    if (args.size() == 1 && args[0] == "root-pixmap-valid")
        return rootPixmapValid();
    if (args.size() == 2 && args[0] == "set-root-pixmap")
        return setRootPixmap(std::stoul(args[1], nullptr, 0));
    if (args.size() == 1 && args[0] == "hold-root-pixmap")
        return holdForeign(Foreign::RootPixmap);
    if (args.size() == 1 && args[0] == "hold-setter-pixmap")
        return holdForeign(Foreign::SetterPixmap);
    if (args.size() == 1 && args[0] == "hold-window-as-root-pixmap")
        return holdForeign(Foreign::Window);
    if (args.size() == 5 && args[0] == "watch")
        return watch(args[1], args[2], std::stoi(args[3]), std::stoi(args[4]));
    return usage();
}
