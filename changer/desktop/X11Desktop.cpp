#include "changer/desktop/X11Desktop.h"

#include "changer/desktop/BitmapPath.h"

#include "platform/Failure.h"
#include "platform/PictureLoader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace glimmer {

namespace {

// Xlib reports protocol errors through one process-wide handler; this counts them for the
// span of one trap instead of letting the default handler end the program.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        errors() = 0;
        previous_ = XSetErrorHandler(&XErrorTrap::count);
    }
    ~XErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    bool failed() {
        XSync(display_, False);
        return errors() != 0;
    }

private:
    static int& errors() {
        static int count = 0;
        return count;
    }
    static int count(Display*, XErrorEvent*) {
        ++errors();
        return 0;
    }

    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

Pixmap pixmapProperty(Display* display, Window root, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = None;
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1)
        pixmap = *reinterpret_cast<const unsigned long*>(data);
    if (data)
        XFree(data);
    return pixmap;
}

// The picture in the screen's pixel layout. The usual 24-bit TrueColor layout is QImage's
// RGB32 as it lies in memory; anything else goes pixel by pixel.
class ScreenImage {
public:
    ScreenImage(Display* display, int screen, const QImage& picture)
        : display_(display), visual_(DefaultVisual(display, screen)),
          depth_(DefaultDepth(display, screen)) {
        picture_ = picture.convertToFormat(QImage::Format_RGB32);
        image_ = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, picture_.width(),
                              picture_.height(), 32, 0);
        if (!image_)
            throw Failure::of(Failure::OutOfMemory);
        if (matchesRgb32()) {
            image_->data = reinterpret_cast<char*>(picture_.bits());
            image_->bytes_per_line = static_cast<int>(picture_.bytesPerLine());
        } else {
            converted_.reset(new char[static_cast<std::size_t>(image_->bytes_per_line) *
                                      static_cast<std::size_t>(picture_.height())]);
            image_->data = converted_.get();
            convertPixels();
        }
    }
    ~ScreenImage() {
        image_->data = nullptr; // the pixels belong to picture_ or converted_
        XDestroyImage(image_);
    }
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    XImage* get() const { return image_; }

private:
    bool matchesRgb32() const {
        return image_->bits_per_pixel == 32 && image_->red_mask == 0xff0000 &&
               image_->green_mask == 0xff00 && image_->blue_mask == 0xff &&
               (image_->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    }

    static unsigned long scaled(int channel, unsigned long mask) {
        if (mask == 0)
            return 0;
        const int shift = std::countr_zero(mask);
        const unsigned long top = mask >> shift;
        return ((static_cast<unsigned long>(channel) * top + 127) / 255) << shift;
    }

    void convertPixels() {
        for (int y = 0; y < picture_.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
            for (int x = 0; x < picture_.width(); ++x) {
                const QRgb rgb = line[x];
                XPutPixel(image_, x, y,
                          scaled(qRed(rgb), visual_->red_mask) |
                              scaled(qGreen(rgb), visual_->green_mask) |
                              scaled(qBlue(rgb), visual_->blue_mask));
            }
        }
    }

    Display* display_;
    Visual* visual_;
    int depth_;
    QImage picture_;
    XImage* image_ = nullptr;
    std::unique_ptr<char[]> converted_;
};

// A picture that cannot be loaded shows no picture, as an empty path does; the desktop
// shows what is at the path, and there is nothing there to show.
QImage loadOrNothing(const std::string& path) {
    if (path.empty())
        return {};
    try {
        return loadPicture(path);
    } catch (const Failure&) {
        return {};
    }
}

void paint(Display* display, int screen, Pixmap target, const QImage& picture, bool tiled) {
    const Window root = RootWindow(display, screen);
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    XFillRectangle(display, target, gc, 0, 0, screenWidth, screenHeight);
    if (!picture.isNull()) {
        ScreenImage image(display, screen, picture);
        if (tiled) {
            // Only the top-left screenful of a large tile can ever show.
            const int width = std::min(picture.width(), screenWidth);
            const int height = std::min(picture.height(), screenHeight);
            const Pixmap tile = XCreatePixmap(display, root, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height),
                                              static_cast<unsigned>(DefaultDepth(display, screen)));
            XPutImage(display, tile, gc, image.get(), 0, 0, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
            XSetTile(display, gc, tile);
            XSetTSOrigin(display, gc, 0, 0);
            XSetFillStyle(display, gc, FillTiled);
            XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(screenWidth),
                           static_cast<unsigned>(screenHeight));
            XFreePixmap(display, tile);
        } else {
            const CentredPlacement place =
                centredPlacement(picture.width(), picture.height(), screenWidth, screenHeight);
            XPutImage(display, target, gc, image.get(), place.sourceX, place.sourceY, place.targetX,
                      place.targetY, static_cast<unsigned>(place.width),
                      static_cast<unsigned>(place.height));
        }
    }
    XFreeGC(display, gc);
}

// The previous run's pixmap is freed by ending the retained client that owns it. Only a
// pixmap that a setter published under both names is ours to free (another program may own
// a pixmap named only in _XROOTPMAP_ID), and only while it still exists: a stale id may
// since have gone to another client.
void freePrevious(Display* display, Window root, Atom rootPixmap, Atom setterPixmap,
                  Pixmap current) {
    const Pixmap old = pixmapProperty(display, root, setterPixmap);
    if (old == None || old == current || old != pixmapProperty(display, root, rootPixmap))
        return;
    XErrorTrap trap(display);
    Window ignoredRoot;
    int x, y;
    unsigned width, height, border, depth;
    if (XGetGeometry(display, old, &ignoredRoot, &x, &y, &width, &height, &border, &depth) &&
        !trap.failed())
        XKillClient(display, old);
}

} // namespace

CentredPlacement centredPlacement(int pictureWidth, int pictureHeight, int screenWidth,
                                  int screenHeight) {
    CentredPlacement place{};
    auto axis = [](int picture, int screen, int& source, int& length, int& target) {
        if (picture <= screen) {
            source = 0;
            length = picture;
            target = (screen - picture) / 2;
        } else {
            source = (picture - screen) / 2;
            length = screen;
            target = 0;
        }
    };
    axis(pictureWidth, screenWidth, place.sourceX, place.width, place.targetX);
    axis(pictureHeight, screenHeight, place.sourceY, place.height, place.targetY);
    return place;
}

bool x11DisplayOpens() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void X11Desktop::store(const std::string& bitmapPath, bool tiled) {
    keyFile_.store(bitmapPath, tiled);
}

void X11Desktop::reload(const std::string& bitmapPath, bool tiled) {
    const QImage picture = loadOrNothing(absoluteBitmapPath(bitmapPath));
    // No display: nothing to show it on, and nothing to tell the user.
    std::unique_ptr<Display, DisplayCloser> owner(XOpenDisplay(nullptr));
    if (!owner)
        return;
    Display* display = owner.get();
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const Atom rootPixmap = XInternAtom(display, "_XROOTPMAP_ID", False);
    const Atom setterPixmap = XInternAtom(display, "ESETROOT_PMAP_ID", False);

    Pixmap background = None;
    {
        XErrorTrap trap(display);
        background =
            XCreatePixmap(display, root, static_cast<unsigned>(DisplayWidth(display, screen)),
                          static_cast<unsigned>(DisplayHeight(display, screen)),
                          static_cast<unsigned>(DefaultDepth(display, screen)));
        paint(display, screen, background, picture, tiled);
        if (trap.failed())
            throw Failure::of(Failure::OutOfMemory);
    }
    XSetWindowBackgroundPixmap(display, root, background);
    XClearWindow(display, root);
    freePrevious(display, root, rootPixmap, setterPixmap, background);
    // Compositors and see-through terminals redraw when these change, so they are always
    // written, even with an id they held before.
    const unsigned long id = background;
    for (Atom property : {rootPixmap, setterPixmap})
        XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&id), 1);
    // The background outlives this connection; the next run frees it.
    XSetCloseDownMode(display, RetainPermanent);
}

} // namespace glimmer
