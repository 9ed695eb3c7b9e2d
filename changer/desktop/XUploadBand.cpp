#include "changer/desktop/XUploadBand.h"

#include "changer/desktop/XErrorTrap.h"

#include "platform/failure/Failure.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <new>

namespace glimmer {

namespace {

constexpr std::size_t plainBandBytes = 256 * 1024;
// Shared bands in turn: the server copies some while we fill the next. Small ones: every
// page of a fresh segment is a fault on both sides, and on Xvfb 4 bands of 64 KiB beat both
// larger shared bands and the plain way by a few milliseconds a screenful.
constexpr std::size_t sharedBandBytes = 64 * 1024;
constexpr std::size_t sharedBands = 4;

int rowsIn(std::size_t bytes, int width) {
    return std::max(1, static_cast<int>(bytes / (static_cast<std::size_t>(width) * 4)));
}

bool wordsMatch(const XImage* image) {
    return image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
           image->green_mask == 0xff00 && image->blue_mask == 0xff &&
           (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
}

unsigned long scaled(unsigned channel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return ((channel * top + 127) / 255) << shift;
}

} // namespace

XUploadBand::XUploadBand(Display* display, int screen, int width)
    : display_(display), visual_(DefaultVisual(display, screen)) {
    const int depth = DefaultDepth(display, screen);
    int opcode = 0, event = 0, error = 0;
    // The core protocol first: the extension library keeps a record per display that it
    // frees only for a server that has the extension.
    shared_ = XQueryExtension(display_, "MIT-SHM", &opcode, &event, &error) &&
              XShmQueryExtension(display_) && makeShared(depth, width);
    if (!shared_)
        makePlain(depth, width);
    pending_.assign(images_.size(), 0);
    native_ = wordsMatch(images_.front());
    lineWords_ = native_ ? static_cast<std::size_t>(images_.front()->bytes_per_line) / 4
                         : static_cast<std::size_t>(width);
    if (!native_)
        scratch_.resize(lineWords_ * static_cast<std::size_t>(rows_));
}

bool XUploadBand::makeShared(int depth, int width) {
    rows_ = rowsIn(sharedBandBytes, width);
    for (std::size_t i = 0; i < sharedBands; ++i) {
        XImage* image =
            XShmCreateImage(display_, visual_, static_cast<unsigned>(depth), ZPixmap, nullptr,
                            &segment_, static_cast<unsigned>(width), static_cast<unsigned>(rows_));
        if (!image)
            break;
        images_.push_back(image);
    }
    const std::size_t bandSize = images_.empty()
                                     ? 0
                                     : static_cast<std::size_t>(images_.front()->bytes_per_line) *
                                           static_cast<std::size_t>(rows_);
    bool attached = false;
    if (images_.size() == sharedBands) {
        segment_.shmid = shmget(IPC_PRIVATE, bandSize * sharedBands, IPC_CREAT | 0600);
        if (segment_.shmid >= 0) {
            void* address = shmat(segment_.shmid, nullptr, 0);
            if (address != reinterpret_cast<void*>(-1)) {
                segment_.shmaddr = static_cast<char*>(address);
                segment_.readOnly = True;
                // A server on another machine refuses the segment: then the plain way.
                XErrorTrap trap(display_);
                attached = XShmAttach(display_, &segment_) && !trap.failed();
                if (!attached)
                    shmdt(segment_.shmaddr);
            }
            // Marked for removal at once: it goes when the server and we let go of it, also
            // when the run ends abruptly.
            shmctl(segment_.shmid, IPC_RMID, nullptr);
        }
    }
    for (std::size_t i = 0; i < images_.size(); ++i)
        images_[i]->data = attached ? segment_.shmaddr + i * bandSize : nullptr;
    if (!attached) {
        for (XImage* image : images_)
            XDestroyImage(image);
        images_.clear();
    }
    return attached;
}

void XUploadBand::makePlain(int depth, int width) {
    rows_ = rowsIn(plainBandBytes, width);
    XImage* image =
        XCreateImage(display_, visual_, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(width), static_cast<unsigned>(rows_), 32, 0);
    if (!image)
        throw Failure::of(Failure::OutOfMemory);
    own_.reset(new (std::nothrow) char[static_cast<std::size_t>(image->bytes_per_line) *
                                       static_cast<std::size_t>(rows_)]);
    if (!own_) {
        XDestroyImage(image);
        throw Failure::of(Failure::OutOfMemory);
    }
    image->data = own_.get();
    images_.push_back(image);
}

XUploadBand::~XUploadBand() {
    if (shared_) {
        // The server may still be reading the last bands.
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
    }
    for (XImage* image : images_) {
        image->data = nullptr; // ours, not Xlib's to free
        XDestroyImage(image);
    }
}

void XUploadBand::waitFor(unsigned long serial) {
    // Each shared put asks for a completion event; any answer from the server, that event or
    // an error, tells how far it has got.
    unsigned long readableAt = 0; // where the server had got when the socket last had bytes
    while (LastKnownRequestProcessed(display_) < serial) {
        if (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            continue;
        }
        const unsigned long now = LastKnownRequestProcessed(display_);
        // Bytes that told nothing new: a connection that has gone reads so. So does silence
        // for a second. A round trip settles either.
        if (readableAt == now) {
            XSync(display_, False);
            return;
        }
        pollfd wait{ConnectionNumber(display_), POLLIN, 0};
        if (poll(&wait, 1, 1000) <= 0 || (wait.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            XSync(display_, False);
            return;
        }
        readableAt = now;
    }
}

std::uint32_t* XUploadBand::words() {
    if (!native_)
        return scratch_.data();
    if (shared_ && pending_[next_] != 0)
        waitFor(pending_[next_]);
    return reinterpret_cast<std::uint32_t*>(image()->data);
}

void XUploadBand::put(Drawable target, GC gc, int x, int y, int width, int rows) {
    if (shared_ && !native_ && pending_[next_] != 0)
        waitFor(pending_[next_]);
    XImage* band = image();
    if (!native_)
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* line =
                scratch_.data() + static_cast<std::size_t>(row) * lineWords_;
            for (int i = 0; i < width; ++i)
                XPutPixel(band, i, row,
                          scaled((line[i] >> 16) & 0xff, visual_->red_mask) |
                              scaled((line[i] >> 8) & 0xff, visual_->green_mask) |
                              scaled(line[i] & 0xff, visual_->blue_mask));
        }
    if (!shared_) {
        XPutImage(display_, target, gc, band, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(rows));
        return;
    }
    pending_[next_] = NextRequest(display_);
    XShmPutImage(display_, target, gc, band, 0, 0, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(rows), True);
    next_ = (next_ + 1) % images_.size();
}

} // namespace glimmer
