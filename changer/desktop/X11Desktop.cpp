#include "changer/desktop/X11Desktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/BmpView.h"

#include "platform/failure/Failure.h"
#include "platform/picture/PictureLoader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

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

// The screen's usual layout, 24-bit TrueColor in 32-bit words, is the picture's 0xAARRGGBB as it
// lies in memory; pixels then go straight in. Any other layout goes pixel by pixel.
bool wordsMatchRgb32(const XImage* image) {
    return image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
           image->green_mask == 0xff00 && image->blue_mask == 0xff &&
           (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
}

unsigned long scaled(int channel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return ((static_cast<unsigned long>(channel) * top + 127) / 255) << shift;
}

bool screenTakesRgb32(Display* display, int screen) {
    XImage* probe = XCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 nullptr, 1, 1, 32, 0);
    if (!probe)
        return false;
    const bool matches = wordsMatchRgb32(probe);
    XDestroyImage(probe);
    return matches;
}

// A band of rows on its way to the server. A screenful goes through one band that stays in
// the cache, row group after row group: touching a fresh buffer the size of the screen costs
// more, in page faults alone, than sending it.
class UploadBand {
public:
    UploadBand(Display* display, int screen, int width, int rows)
        : display_(display), visual_(DefaultVisual(display, screen)) {
        image_ = XCreateImage(
            display_, visual_, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
            nullptr, static_cast<unsigned>(width), static_cast<unsigned>(rows), 32, 0);
        if (!image_)
            throw Failure::of(Failure::OutOfMemory);
        own_.reset(new (std::nothrow) char[static_cast<std::size_t>(image_->bytes_per_line) *
                                           static_cast<std::size_t>(rows)]);
        if (!own_) {
            XDestroyImage(image_);
            throw Failure::of(Failure::OutOfMemory);
        }
        image_->data = own_.get();
    }
    ~UploadBand() {
        image_->data = nullptr; // ours, not Xlib's to free
        XDestroyImage(image_);
    }
    UploadBand(const UploadBand&) = delete;
    UploadBand& operator=(const UploadBand&) = delete;

    int rows() const { return image_->height; }
    bool takesRgb32() const { return wordsMatchRgb32(image_); }
    std::uint32_t* words() { return reinterpret_cast<std::uint32_t*>(image_->data); }
    std::size_t lineWords() const { return static_cast<std::size_t>(image_->bytes_per_line) / 4; }

    // Copies rows of a decoded picture in, whatever the screen's layout.
    void fillFrom(const Picture& picture, int x, int y, int rows) {
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* line = picture.row(y + row) + x;
            if (takesRgb32()) {
                std::memcpy(words() + static_cast<std::size_t>(row) * lineWords(), line,
                            static_cast<std::size_t>(image_->width) * 4);
                continue;
            }
            for (int i = 0; i < image_->width; ++i)
                XPutPixel(image_, i, row,
                          scaled(int(line[i] >> 16 & 0xff), visual_->red_mask) |
                              scaled(int(line[i] >> 8 & 0xff), visual_->green_mask) |
                              scaled(int(line[i] & 0xff), visual_->blue_mask));
        }
    }

    void put(Drawable target, GC gc, int x, int y, int rows) {
        XPutImage(display_, target, gc, image_, 0, 0, x, y, static_cast<unsigned>(image_->width),
                  static_cast<unsigned>(rows));
    }

private:
    Display* display_;
    Visual* visual_;
    XImage* image_ = nullptr;
    std::unique_ptr<char[]> own_;
};

// The bitmap the run wrote, read the fast way when it is a plain one, else decoded.
class WrittenBitmap {
public:
    WrittenBitmap(const std::string& path, bool screenTakesRgb32) {
        if (path.empty())
            return;
        if (screenTakesRgb32)
            bmp_ = BmpView::open(path);
        if (bmp_)
            return;
        // A picture that cannot be loaded shows no picture, as an empty path does: the
        // desktop shows what is at the path, and there is nothing there to show.
        try {
            decoded_ = loadPicture(path);
        } catch (const Failure&) {
        }
    }

    bool isNull() const { return !bmp_ && decoded_.pixels.empty(); }
    int width() const { return bmp_ ? bmp_->width() : decoded_.width; }
    int height() const { return bmp_ ? bmp_->height() : decoded_.height; }

    // Sends the rectangle at (x, y) of the picture to (targetX, targetY) of a drawable.
    void upload(Display* display, int screen, int x, int y, int width, int height, Drawable target,
                GC gc, int targetX, int targetY) const {
        constexpr int bandBytes = 256 * 1024;
        UploadBand band(display, screen, width, std::clamp(bandBytes / (width * 4), 1, height));
        for (int row = 0; row < height; row += band.rows()) {
            const int rows = std::min(band.rows(), height - row);
            if (bmp_)
                bmp_->copyRect(x, y + row, width, rows, band.words(), band.lineWords());
            else
                band.fillFrom(decoded_, x, y + row, rows);
            band.put(target, gc, targetX, targetY + row, rows);
        }
    }

private:
    std::unique_ptr<BmpView> bmp_;
    Picture decoded_;
};

void paint(Display* display, int screen, Pixmap target, const WrittenBitmap& picture, bool tiled) {
    const Window root = RootWindow(display, screen);
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    if (picture.isNull()) {
        XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(screenWidth),
                       static_cast<unsigned>(screenHeight));
    } else if (tiled) {
        // Only the top-left screenful of a large tile can ever show.
        const int width = std::min(picture.width(), screenWidth);
        const int height = std::min(picture.height(), screenHeight);
        if (width == screenWidth && height == screenHeight) {
            picture.upload(display, screen, 0, 0, width, height, target, gc, 0, 0);
        } else {
            const Pixmap tile = XCreatePixmap(display, root, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height),
                                              static_cast<unsigned>(DefaultDepth(display, screen)));
            picture.upload(display, screen, 0, 0, width, height, tile, gc, 0, 0);
            XSetTile(display, gc, tile);
            XSetTSOrigin(display, gc, 0, 0);
            XSetFillStyle(display, gc, FillTiled);
            XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(screenWidth),
                           static_cast<unsigned>(screenHeight));
            XFreePixmap(display, tile);
        }
    } else {
        const CentredPlacement place =
            centredPlacement(picture.width(), picture.height(), screenWidth, screenHeight);
        if (place.width < screenWidth || place.height < screenHeight)
            XFillRectangle(display, target, gc, 0, 0, static_cast<unsigned>(screenWidth),
                           static_cast<unsigned>(screenHeight));
        picture.upload(display, screen, place.sourceX, place.sourceY, place.width, place.height,
                       target, gc, place.targetX, place.targetY);
    }
    XFreeGC(display, gc);
}

// The previous run's pixmap is freed by ending the retained client that owns it. Only a
// pixmap that a setter published under both names is ours to free (another program may own
// a pixmap named only in _XROOTPMAP_ID), and only while it is still a pixmap: a stale id may
// since have gone to another client, as a window too.
void freePrevious(Display* display, Window root, Atom rootPixmap, Atom setterPixmap,
                  Pixmap current) {
    const Pixmap old = pixmapProperty(display, root, setterPixmap);
    if (old == None || old == current || old != pixmapProperty(display, root, rootPixmap))
        return;
    XErrorTrap trap(display);
    Window ignoredRoot;
    int x, y;
    unsigned width, height, border, depth;
    if (!XGetGeometry(display, old, &ignoredRoot, &x, &y, &width, &height, &border, &depth) ||
        trap.failed())
        return;
    // Any drawable answers the geometry; only a window has attributes.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, old, &attributes))
        return;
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

void X11Desktop::store(const std::string& bitmapPath, bool tiled) {
    keyFile_.store(bitmapPath, tiled);
}

void X11Desktop::reload(const std::string& bitmapPath, bool tiled) {
    // No display: nothing to show it on, and nothing to tell the user.
    std::unique_ptr<Display, DisplayCloser> owner(XOpenDisplay(nullptr));
    if (!owner)
        return;
    Display* display = owner.get();
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const WrittenBitmap picture(absoluteBitmapPath(bitmapPath), screenTakesRgb32(display, screen));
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
