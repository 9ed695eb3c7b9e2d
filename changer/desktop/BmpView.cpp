#include "changer/desktop/BmpView.h"

#include "platform/bitmap/BitmapLayout.h"
#include "platform/bitmap/BitmapRows.h"
#include "platform/bitmap/LittleEndian.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace glimmer {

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

    // The decoder's own reading of the header; only the plain layouts are read in place.
    const unsigned char* h = view->map_;
    const std::size_t fileHeader = 14;
    const std::size_t offset = le32(h + 10);
    BitmapLayout layout;
    if (h[0] != 'B' || h[1] != 'M' || le32(h + 14) < 40 || le16(h + 26) != 1 ||
        !readBitmapLayout({h + fileHeader, view->mapSize_ - fileHeader},
                          offset > fileHeader ? offset - fileHeader : 0, PaletteEntries::Colours,
                          layout))
        return nullptr;
    // BI_RGB only; BI_BITFIELDS may reorder the channels and is left to the general loader.
    if (le32(h + 30) != 0 || (layout.bitCount != 24 && layout.bitCount != 32) ||
        layout.width > 65535 || layout.height > 65535)
        return nullptr;
    view->width_ = layout.width;
    view->height_ = layout.height;
    view->bottomUp_ = !layout.topDown;
    view->bytesPerPixel_ = layout.bitCount / 8;
    view->stride_ = layout.stride;
    // A file cut short is no picture for this path either.
    if (offset < fileHeader + layout.bitsAt || offset > view->mapSize_ ||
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
        const unsigned char* in = pixels_ + static_cast<std::size_t>(fileRow) * stride_ +
                                  static_cast<std::size_t>(x) * bytesPerPixel_;
        // The decoder's own row loop, with no alpha: the root takes the words as they are.
        bgrToWords(in, bytesPerPixel_, width, 0, out + static_cast<std::size_t>(row) * lineWords);
    }
}

} // namespace glimmer
