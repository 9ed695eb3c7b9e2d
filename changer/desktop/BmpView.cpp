#include "changer/desktop/BmpView.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace glimmer {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::unique_ptr<BmpView> BmpView::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    void* map = MAP_FAILED;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 54) {
        // Mapping a screen-sized bitmap in one go saves a fault a page; a huge one, of which
        // only a screenful shows, is read as it is touched.
        constexpr off_t populateUpTo = 64 << 20;
        const int flags = MAP_PRIVATE | (info.st_size <= populateUpTo ? MAP_POPULATE : 0);
        map = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, flags, fd, 0);
    }
    ::close(fd);
    if (map == MAP_FAILED)
        return nullptr;
    std::unique_ptr<BmpView> view(new BmpView);
    view->map_ = static_cast<const unsigned char*>(map);
    view->mapSize_ = static_cast<std::size_t>(info.st_size);

    const unsigned char* h = view->map_;
    const std::uint32_t offset = le32(h + 10), infoSize = le32(h + 14);
    const auto width = static_cast<std::int32_t>(le32(h + 18));
    const auto height = static_cast<std::int32_t>(le32(h + 22));
    const std::uint16_t planes = le16(h + 26), bits = le16(h + 28);
    const std::uint32_t compression = le32(h + 30);
    // BI_RGB only; BI_BITFIELDS may reorder the channels and is left to the general loader.
    if (h[0] != 'B' || h[1] != 'M' || infoSize < 40 || planes != 1 || compression != 0 ||
        (bits != 24 && bits != 32) || width <= 0 || height == 0 || height == INT32_MIN ||
        width > 65535 || height > 65535 || height < -65535)
        return nullptr;
    view->width_ = width;
    view->height_ = height < 0 ? -height : height;
    view->bottomUp_ = height > 0;
    view->bytesPerPixel_ = bits / 8;
    view->stride_ = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // A file cut short is no picture for this path either.
    if (offset > view->mapSize_ ||
        view->stride_ * static_cast<std::size_t>(view->height_) > view->mapSize_ - offset)
        return nullptr;
    view->pixels_ = view->map_ + offset;
    return view;
}

BmpView::~BmpView() {
    if (map_)
        munmap(const_cast<unsigned char*>(map_), mapSize_);
}

void BmpView::copyRect(int x, int y, int width, int height, std::uint32_t* out,
                       std::size_t lineWords) const {
    for (int row = 0; row < height; ++row) {
        const int fileRow = bottomUp_ ? height_ - 1 - (y + row) : y + row;
        const unsigned char* __restrict in = pixels_ + static_cast<std::size_t>(fileRow) * stride_ +
                                             static_cast<std::size_t>(x) * bytesPerPixel_;
        std::uint32_t* __restrict line = out + static_cast<std::size_t>(row) * lineWords;
        if (bytesPerPixel_ == 3) {
            for (int i = 0; i < width; ++i, in += 3)
                line[i] =
                    std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16;
        } else {
            // B, G, R, and a fourth byte that plain bitmaps leave unused.
            for (int i = 0; i < width; ++i, in += 4)
                line[i] = le32(in) & 0xffffffu;
        }
    }
}

} // namespace glimmer
