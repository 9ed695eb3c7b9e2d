#pragma once

#include "changer/desktop/BmpView.h"

#include "platform/bitmap/Picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace glimmer {

// The bitmap a run wrote, as the root painter reads it: mapped in place when it is a plain
// bitmap (the layout the renderer writes), else decoded by the picture loader.
class RootPicture {
public:
    // A null picture for an empty path and for a file that cannot be loaded: the desktop
    // shows what is at the path, and there is nothing there to show.
    explicit RootPicture(const std::string& path);

    bool isNull() const { return width() <= 0 || height() <= 0; }
    int width() const {
        return bmp_ ? bmp_->width() : decoded_.pixels.empty() ? 0 : decoded_.width;
    }
    int height() const {
        return bmp_ ? bmp_->height() : decoded_.pixels.empty() ? 0 : decoded_.height;
    }

    // Copies the rectangle at (x, y), top-down, as 0x00RRGGBB words, lineWords apart. The
    // rectangle must lie inside the picture.
    void copyRect(int x, int y, int width, int height, std::uint32_t* out,
                  std::size_t lineWords) const;

private:
    std::unique_ptr<BmpView> bmp_;
    Picture decoded_;
};

} // namespace glimmer
