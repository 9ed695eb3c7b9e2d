#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace glimmer {

// Rows of pixels on their way to the server, as 0x00RRGGBB words. A screenful goes through a
// few small bands in turn that stay in the cache: touching a fresh buffer the size of the
// screen costs more in page faults than sending it. Where the server shares memory with us
// (MIT-SHM, a local server) the bands lie in one shared segment that the server copies from,
// and a band is filled again once the server says it has copied it, while it copies the
// others; otherwise the rows travel in the requests. A screen whose pixels are not 32-bit
// 0x00RRGGBB words gets them converted on the way.
class XUploadBand {
public:
    // Bands of `width` pixels a row; rows() of them at a time.
    XUploadBand(Display* display, int screen, int width);
    ~XUploadBand();
    XUploadBand(const XUploadBand&) = delete;
    XUploadBand& operator=(const XUploadBand&) = delete;

    int rows() const { return rows_; }
    // The next band to fill: its rows lineWords() apart.
    std::uint32_t* words();
    std::size_t lineWords() const { return lineWords_; }
    // Sends the first `rows` rows, `width` pixels each, of the band just filled to (x, y).
    void put(Drawable target, GC gc, int x, int y, int width, int rows);

private:
    bool makeShared(int depth, int width);
    void makePlain(int depth, int width);
    XImage* image() const { return images_[next_]; }
    // Returns once the server has dealt with the request of that serial number.
    void waitFor(unsigned long serial);

    Display* display_;
    Visual* visual_;
    int rows_ = 0;
    std::size_t lineWords_ = 0;
    bool shared_ = false;
    bool native_ = false;
    XShmSegmentInfo segment_{};
    std::vector<XImage*> images_;        // one a band, their pixels in the segment or in own_
    std::vector<unsigned long> pending_; // the serial of each band's put, 0 when none
    std::unique_ptr<char[]> own_;
    std::size_t next_ = 0;
    std::vector<std::uint32_t> scratch_; // the words of a screen that takes another layout
};

} // namespace glimmer
