#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace glimmer {

// A Windows bitmap file read in place (mapped, not copied), for the plain layouts the
// renderer writes: uncompressed, 24 or 32 bits a pixel, bottom-up or top-down. Painting the
// root goes through here because a general decode of a screen-sized bitmap costs more than
// the rest of the desktop step; every other file goes to the general picture loader. The
// header and the rows are read by the bitmap decoder's own pieces (BitmapLayout, BitmapRows).
class BmpView {
public:
    // nullptr when the file cannot be mapped or is not such a bitmap.
    static std::unique_ptr<BmpView> open(const std::string& path);
    ~BmpView();
    BmpView(const BmpView&) = delete;
    BmpView& operator=(const BmpView&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Copies the rectangle at (x, y), top-down, as 0x00RRGGBB words, lineWords apart. The
    // rectangle must lie inside the picture.
    void copyRect(int x, int y, int width, int height, std::uint32_t* out,
                  std::size_t lineWords) const;

private:
    BmpView() = default;

    const unsigned char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    const unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0, bytesPerPixel_ = 0;
    std::size_t stride_ = 0;
    bool bottomUp_ = true;
};

} // namespace glimmer
