#include "platform/picture/TiffDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <tiffio.h>

namespace glimmer {
namespace {

struct Source {
    PictureBytes bytes;
    toff_t at = 0;
};

tmsize_t readFrom(thandle_t handle, void* out, tmsize_t wanted) {
    auto* source = static_cast<Source*>(handle);
    if (wanted <= 0 || source->at >= source->bytes.size())
        return 0;
    const std::size_t count = std::min(std::size_t(wanted), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
    return tmsize_t(count);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<Source*>(handle);
    const toff_t base = whence == SEEK_CUR   ? source->at
                        : whence == SEEK_END ? toff_t(source->bytes.size())
                                             : 0;
    source->at = base + offset;
    return source->at;
}

int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOf(thandle_t handle) {
    return static_cast<Source*>(handle)->bytes.size();
}

// The bytes are in memory already: the library reads them in place.
int mapAll(thandle_t handle, void** base, toff_t* size) {
    auto* source = static_cast<Source*>(handle);
    *base = const_cast<unsigned char*>(source->bytes.data());
    *size = source->bytes.size();
    return 1;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// The library's default handlers print to standard error.
void quietly() {
    static const bool once = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandlerExt(nullptr);
        TIFFSetWarningHandlerExt(nullptr);
        return true;
    }();
    (void)once;
}

class TiffFile {
public:
    explicit TiffFile(Source& source) {
        quietly();
        tiff = TIFFClientOpen("picture", "r", &source, readFrom, writeNothing, seekTo, closeNothing,
                              sizeOf, mapAll, unmapNothing);
        if (!tiff)
            throw Failure::of(Failure::InvalidPicture);
    }
    ~TiffFile() { TIFFClose(tiff); }
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* tiff = nullptr;
};

// The reader gives 0xAABBGGRR words with the colour multiplied by alpha.
std::uint32_t fromReader(std::uint32_t p) {
    const std::uint32_t a = TIFFGetA(p), r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
    if (a == 0)
        return 0;
    if (a == 255)
        return 0xff000000u | r << 16 | g << 8 | b;
    const auto straight = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return a << 24 | straight(r) << 16 | straight(g) << 8 | straight(b);
}

} // namespace

void decodeTiff(PictureBytes bytes, PictureCanvas& canvas) {
    Source source{bytes};
    TiffFile file(source);
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(file.tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(file.tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0 ||
        width > 0x7fffffffu || height > 0x7fffffffu)
        throw Failure::of(Failure::InvalidPicture);
    char message[1024] = {};
    if (!TIFFRGBAImageOK(file.tiff, message))
        throw Failure::of(Failure::InvalidPicture);
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    const bool alpha = TIFFGetField(file.tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) &&
                       extraCount > 0 && extra && extra[0] != EXTRASAMPLE_UNSPECIFIED;
    if (!canvas.start(int(width), int(height), alpha))
        return;
    std::uint32_t* const pixels = canvas.row(0);
    if (!TIFFReadRGBAImageOriented(file.tiff, width, height, pixels, ORIENTATION_TOPLEFT, 1))
        throw Failure::of(Failure::InvalidPicture);
    for (std::uint32_t& p : std::span(pixels, canvas.pixelCount()))
        p = fromReader(p);
}

} // namespace glimmer
