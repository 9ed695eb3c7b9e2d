#include "changer/desktop/XUploadBand.h"

#include "changer/desktop/XErrorTrap.h"

#include "platform/failure/Failure.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <new>

namespace glimmer {

namespace {

constexpr std::size_t bandBytes = 256 * 1024;
// Shared bands are refilled only once the server has copied them; with a few in turn, one
// round trip covers several.
constexpr std::size_t sharedSlots = 4;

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

struct XUploadBand::Slot {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    std::unique_ptr<char[]> own;
};

XUploadBand::XUploadBand(Display* display, int screen, int width)
    : display_(display), visual_(DefaultVisual(display, screen)) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    int opcode = 0, event = 0, error = 0;
    // The core protocol first: the extension library keeps a record per display that it
    // frees only for a server that has the extension.
    if (XQueryExtension(display_, "MIT-SHM", &opcode, &event, &error) &&
        XShmQueryVersion(display_, &major, &minor, &pixmaps))
        makeShared(screen, width);
    if (!shared_)
        makePlain(screen, width);
    native_ = wordsMatch(slots_.front()->image);
    lineWords_ = native_ ? static_cast<std::size_t>(slots_.front()->image->bytes_per_line) / 4
                         : static_cast<std::size_t>(width);
    if (!native_)
        scratch_.resize(lineWords_ * static_cast<std::size_t>(rows_));
}

void XUploadBand::makeShared(int screen, int width) {
    rows_ = std::max(1, static_cast<int>(bandBytes / (static_cast<std::size_t>(width) * 4)));
    const auto depth = static_cast<unsigned>(DefaultDepth(display_, screen));
    for (std::size_t i = 0; i < sharedSlots; ++i) {
        auto slot = std::make_unique<Slot>();
        slot->image = XShmCreateImage(display_, visual_, depth, ZPixmap, nullptr, &slot->segment,
                                      static_cast<unsigned>(width), static_cast<unsigned>(rows_));
        if (!slot->image)
            break;
        const auto size =
            static_cast<std::size_t>(slot->image->bytes_per_line) * static_cast<std::size_t>(rows_);
        slot->segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (slot->segment.shmid < 0) {
            XDestroyImage(slot->image);
            break;
        }
        slot->segment.shmaddr = static_cast<char*>(shmat(slot->segment.shmid, nullptr, 0));
        slot->image->data = slot->segment.shmaddr;
        slot->segment.readOnly = True;
        bool attached = false;
        if (slot->segment.shmaddr != reinterpret_cast<char*>(-1)) {
            // A server on another machine refuses the segment: then the plain way.
            XErrorTrap trap(display_);
            attached = XShmAttach(display_, &slot->segment) && !trap.failed();
        }
        // Marked for removal at once: it goes away when the server and we let go of it, even
        // if the run ends abruptly.
        shmctl(slot->segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            if (slot->segment.shmaddr != reinterpret_cast<char*>(-1))
                shmdt(slot->segment.shmaddr);
            slot->image->data = nullptr;
            XDestroyImage(slot->image);
            break;
        }
        slots_.push_back(std::move(slot));
    }
    shared_ = !slots_.empty();
}

void XUploadBand::makePlain(int screen, int width) {
    rows_ = std::max(1, static_cast<int>(bandBytes / (static_cast<std::size_t>(width) * 4)));
    auto slot = std::make_unique<Slot>();
    slot->image = XCreateImage(
        display_, visual_, static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, 0,
        nullptr, static_cast<unsigned>(width), static_cast<unsigned>(rows_), 32, 0);
    if (!slot->image)
        throw Failure::of(Failure::OutOfMemory);
    slot->own.reset(new (std::nothrow) char[static_cast<std::size_t>(slot->image->bytes_per_line) *
                                            static_cast<std::size_t>(rows_)]);
    if (!slot->own) {
        XDestroyImage(slot->image);
        throw Failure::of(Failure::OutOfMemory);
    }
    slot->image->data = slot->own.get();
    slots_.push_back(std::move(slot));
}

XUploadBand::~XUploadBand() {
    if (shared_)
        XSync(display_, False); // the server may still be reading the last bands
    for (auto& slot : slots_) {
        if (shared_) {
            XShmDetach(display_, &slot->segment);
            shmdt(slot->segment.shmaddr);
        }
        slot->image->data = nullptr; // ours, not Xlib's to free
        XDestroyImage(slot->image);
    }
}

std::uint32_t* XUploadBand::words() {
    if (!native_)
        return scratch_.data();
    if (shared_ && putsSinceSync_ == slots_.size()) {
        // Every band is on its way: wait until the server has copied them all.
        XSync(display_, False);
        putsSinceSync_ = 0;
    }
    return reinterpret_cast<std::uint32_t*>(slots_[next_]->image->data);
}

void XUploadBand::put(Drawable target, GC gc, int x, int y, int width, int rows) {
    if (shared_ && !native_ && putsSinceSync_ == slots_.size()) {
        XSync(display_, False);
        putsSinceSync_ = 0;
    }
    XImage* image = slots_[next_]->image;
    if (!native_)
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* line =
                scratch_.data() + static_cast<std::size_t>(row) * lineWords_;
            for (int i = 0; i < width; ++i)
                XPutPixel(image, i, row,
                          scaled((line[i] >> 16) & 0xff, visual_->red_mask) |
                              scaled((line[i] >> 8) & 0xff, visual_->green_mask) |
                              scaled(line[i] & 0xff, visual_->blue_mask));
        }
    if (shared_) {
        XShmPutImage(display_, target, gc, image, 0, 0, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(rows), False);
        ++putsSinceSync_;
        next_ = (next_ + 1) % slots_.size();
    } else {
        XPutImage(display_, target, gc, image, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(rows));
    }
}

} // namespace glimmer
