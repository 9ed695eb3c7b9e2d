/*
 * Decodes the first frame of a GIF held in memory onto a canvas, using giflib. Records are read in
 * order, and extensions before the frame may set the transparent index that the frame's palette
 * then uses. Decoding stops after that frame, so later frames are never looked at. Structural
 * errors throw, but a frame that breaks off after at least one row is kept.
 */
#include "platform/picture/GifDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace glimmer {
namespace {

// The read position giflib advances through its user data pointer; it must outlive the GifFile
// opened on it.
struct Source {
    PictureBytes bytes;
    std::size_t at = 0;
};

// Near the end it hands over fewer bytes than asked, which giflib treats as a read error.
int readFrom(GifFileType* gif, GifByteType* out, int wanted) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t count =
        std::min(std::size_t(wanted < 0 ? 0 : wanted), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
    return int(count);
}

// Closes the giflib handle on every way out, including the exceptions thrown while reading
// records.
class GifFile {
public:
    explicit GifFile(Source& source) {
        int error = 0;
        gif = DGifOpen(&source, readFrom, &error);
        if (!gif)
            throw Failure::of(error == D_GIF_ERR_NOT_ENOUGH_MEM ? Failure::OutOfMemory
                                                                : Failure::InvalidPicture);
    }
    ~GifFile() { DGifCloseFile(gif, nullptr); }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* gif = nullptr;
};

[[noreturn]] void invalid() {
    throw Failure::of(Failure::InvalidPicture);
}

// Skips the data blocks of an extension, keeping the graphic control's transparent colour.
void readExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        invalid();
    // The first byte of a block is its length and the data follows. A later control block replaces
    // the index, and one without transparency sets it back to -1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    // A null block marks the end of the extension; all blocks must be consumed before the next
    // record can be read.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            invalid();
    }
}

// The frame's rows in the order the file stores them.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Ten rows come in the order 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    static const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    }
    return rows;
}

void readFrame(GifFileType* gif, int transparent, PictureCanvas& canvas) {
    if (DGifGetImageDesc(gif) != GIF_OK)
        invalid();
    const GifImageDesc& frame = gif->Image;
    // The frame's own colour map wins over the file's shared one.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width <= 0 || frame.Height <= 0)
        invalid();
    // Writers that leave the screen size 0 mean the frame's.
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    // When the canvas declines, no row is decoded.
    if (!canvas.start(width, height, true))
        return;
    // All 256 entries are filled, so any pixel byte is a valid index; those past the colour map
    // take its first colour.
    std::uint32_t palette[256];
    for (int i = 0; i < 256; ++i) {
        const GifColorType& c = colours->Colors[i < colours->ColorCount ? i : 0];
        palette[i] = i == transparent ? 0u
                                      : 0xff000000u | std::uint32_t(c.Red) << 16 |
                                            std::uint32_t(c.Green) << 8 | c.Blue;
    }
    Picture& picture = canvas.picture();
    // Rows a cut file lacks are opaque black; what the frame leaves uncovered is transparent.
    for (int y = std::max(frame.Top, 0); y < std::min(frame.Top + frame.Height, height); ++y) {
        std::uint32_t* out = picture.row(y);
        // Clamping both ends cuts the frame to the screen: left 8 and width 5 on a 10-pixel screen
        // fills columns 8 and 9.
        std::fill(out + std::clamp(frame.Left, 0, width),
                  out + std::clamp(frame.Left + frame.Width, 0, width), 0xff000000u);
    }
    // Holds a full frame row, since giflib writes the whole width even where the frame overhangs
    // the screen.
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    int rowsRead = 0;
    // Rows outside the screen are still decoded, because the compressed stream can only be read in
    // sequence.
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK)
            break;
        ++rowsRead;
        const int row = frame.Top + y;
        if (row < 0 || row >= height)
            continue;
        std::uint32_t* out = picture.row(row);
        for (int x = 0; x < frame.Width; ++x) {
            const int column = frame.Left + x;
            if (column >= 0 && column < width)
                out[column] = palette[line[std::size_t(x)]];
        }
    }
    // A failure on the very first row leaves nothing to show, so it counts as an invalid picture.
    if (rowsRead == 0)
        invalid();
}

} // namespace

void decodeGif(PictureBytes bytes, PictureCanvas& canvas) {
    Source source{bytes};
    GifFile file(source);
    // No palette index equals -1, so without a control block nothing is transparent.
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file.gif, &type) != GIF_OK)
            invalid();
        if (type == EXTENSION_RECORD_TYPE) {
            readExtension(file.gif, transparent);
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            readFrame(file.gif, transparent, canvas);
            break;
        } else {
            invalid(); // the end, or a record we do not know, before any frame
        }
    }
    // Alpha is judged by the finished pixels, not the declared index: a transparent colour that no
    // pixel uses leaves the picture opaque, while a frame smaller than the screen can make it
    // transparent.
    Picture& picture = canvas.picture();
    if (picture.pixels.empty())
        return;
    picture.hasAlpha = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                   [](std::uint32_t p) { return p >> 24 != 0xff; });
}

} // namespace glimmer
