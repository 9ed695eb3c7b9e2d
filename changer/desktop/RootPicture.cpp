/*
 * Loads a picture by one of two routes and hands out its pixels the same way for both. A set bmp_
 * decides every later call; otherwise decoded_ is used.
 */
#include "changer/desktop/RootPicture.h"

#include "platform/failure/Failure.h"
#include "platform/picture/PictureLoader.h"

#include <cstring>

namespace glimmer {

RootPicture::RootPicture(const std::string& path) {
    if (path.empty())
        return;
    bmp_ = BmpView::open(path);
    if (bmp_)
        return;
    // A Failure stops here and leaves decoded_ without pixels, so width and height report 0 and
    // isNull is true.
    try {
        decoded_ = loadPicture(path);
    } catch (const Failure&) {
    }
}

void RootPicture::copyRect(int x, int y, int width, int height, std::uint32_t* out,
                           std::size_t lineWords) const {
    if (bmp_) {
        bmp_->copyRect(x, y, width, height, out, lineWords);
        return;
    }
    // Rows are lineWords apart in the output, so the words past width in each line stay untouched.
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = decoded_.row(y + row);
        std::uint32_t* to = out + static_cast<std::size_t>(row) * lineWords;
        std::memcpy(to, line + x, static_cast<std::size_t>(width) * 4);
        // The alpha byte is dropped: the screen's words want it clear.
        for (int i = 0; i < width; ++i)
            to[i] &= 0xffffffu;
    }
}

} // namespace glimmer
