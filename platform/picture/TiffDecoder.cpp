/*
 * Feeds a TIFF held in memory to libtiff through client callbacks and leaves 0xAARRGGBB pixels
 * with straight alpha on the canvas. decodeTiff reads the size and the first extra sample's kind,
 * then asks libtiff whether its RGBA reader takes the layout. If so, the reader fills the canvas's
 * pixels in place and fromReader rewrites each word; if not, readOtherDepths decodes scanlines
 * itself, and what it declines is InvalidPicture. Either way the canvas is started before any
 * pixel is written, and when it declines, decoding ends without a failure.
 */
#include "platform/picture/TiffDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <tiffio.h>
#include <vector>

namespace glimmer {
namespace {

// What libtiff's callbacks get as their handle: the file's bytes, borrowed, and the read position
// that readFrom and seekTo share.
struct Source {
    PictureBytes bytes;
    toff_t at = 0;
};

tmsize_t readFrom(thandle_t handle, void* out, tmsize_t wanted) {
    auto* source = static_cast<Source*>(handle);
    // A seek may have left the position past the end; stopping here keeps the subtraction below
    // from wrapping round to a huge count.
    if (wanted <= 0 || source->at >= source->bytes.size())
        return 0;
    const std::size_t count = std::min(std::size_t(wanted), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
    return tmsize_t(count);
}

// The file is opened for reading only, but TIFFClientOpen wants a write callback; this one reports
// that no bytes were taken.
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

// The bytes belong to the caller, so closing has nothing to release.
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
    // The static's initialiser runs once, even with several threads. The handlers are libtiff's
    // global ones, so this silences other users of the library in the process too.
    static const bool once = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandlerExt(nullptr);
        TIFFSetWarningHandlerExt(nullptr);
        return true;
    }();
    (void)once;
}

// Owns the open libtiff handle, so that it is closed on every way out of decodeTiff, a thrown
// Failure included. The handle keeps the address of the Source, which must therefore be declared
// first and destroyed last.
class TiffFile {
public:
    explicit TiffFile(Source& source) {
        quietly();
        tiff = TIFFClientOpen("picture", "r", &source, readFrom, writeNothing, seekTo, closeNothing,
                              sizeOf, mapAll, unmapNothing);
        // Throwing from the constructor skips the destructor, so TIFFClose is not called on a null
        // handle.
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
    // Undoes the multiplication, rounded to nearest: a colour of 64 under alpha 128 gives (64 *
    // 255 + 64) / 128 = 128. The cap at 255 keeps a colour larger than its alpha from spilling
    // into the next channel.
    const auto straight = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return a << 24 | straight(r) << 16 | straight(g) << 8 | straight(b);
}

// One unsigned sample of a decoded row: 8, 16, 24 and 32 bits as the library leaves them
// (in this machine's order), other depths packed from the high bit on.
std::uint32_t sampleAt(const unsigned char* row, std::size_t index, unsigned bits) {
    switch (bits) {
    case 8:
        return row[index];
    case 16: {
        std::uint16_t v = 0;
        // Copied rather than read through a cast pointer, as the row buffer is plain bytes.
        std::memcpy(&v, row + 2 * index, 2);
        return v;
    }
    case 24: {
        const unsigned char* p = row + 3 * index;
        return std::endian::native == std::endian::little
                   ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                   : std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
    }
    case 32: {
        std::uint32_t v = 0;
        std::memcpy(&v, row + 4 * index, 4);
        return v;
    }
    default: {
        std::uint32_t v = 0;
        // The sample's first bit, counted over the whole row. With 3 bits, sample 3 starts at bit
        // 9, which is byte 1 shifted right by 6; a sample may run on into the next byte.
        const std::uint64_t first = std::uint64_t(index) * bits;
        for (unsigned i = 0; i < bits; ++i) {
            const std::uint64_t bit = first + i;
            v = v << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
        }
        return v;
    }
    }
}

// Grey and RGB (with an alpha sample or not) of the unsigned depths the RGBA reader refuses
// (3, 5 to 7, 9 to 15, 17 to 32 bits), in strips, each sample scaled to 8 bits. False for
// what this does not read either.
bool readOtherDepths(TIFF* tiff, std::uint32_t width, std::uint32_t height, bool alpha,
                     PictureCanvas& canvas) {
    std::uint16_t bits = 0, samples = 0, photometric = 0, format = SAMPLEFORMAT_UINT,
                  planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    // This tag has no default in libtiff, so a file without it is declined.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    const bool grey =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    const unsigned colours = grey ? 1 : 3;
    // Tiled files are declined because the rows are read with TIFFReadScanline, which works on
    // strips only. More samples than are kept is fine; the surplus ones are skipped below.
    if ((!grey && photometric != PHOTOMETRIC_RGB) || format != SAMPLEFORMAT_UINT || bits < 1 ||
        bits > 32 || samples < colours + (alpha ? 1 : 0) || TIFFIsTiled(tiff))
        return false;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    // Only associated alpha has been multiplied into the colours and must be divided out at the
    // end.
    const bool associated = alpha &&
                            TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) &&
                            extraCount > 0 && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const tmsize_t lineBytes = TIFFScanlineSize(tiff);
    if (lineBytes <= 0)
        return false;
    // The canvas wants no pixels; true tells decodeTiff that the file was handled, so that it does
    // not throw.
    if (!canvas.start(int(width), int(height), alpha))
        return true;
    const std::uint64_t top = bits == 32 ? 0xffffffffu : (std::uint64_t(1) << bits) - 1;
    // Scales 0..top to 0..255, rounded to nearest: at 10 bits, 512 gives (512 * 255 + 511) / 1023
    // = 128. The product is made in 64 bits because a 32-bit sample times 255 overflows 32.
    const auto eight = [top](std::uint32_t v) {
        return std::uint32_t((std::uint64_t(v) * 255 + top / 2) / top);
    };
    const bool separate = planar == PLANARCONFIG_SEPARATE;
    // The channels kept: grey or red, green, blue, then alpha; as 8-bit values in place.
    const unsigned kept = colours + (alpha ? 1 : 0);
    // The whole picture is gathered before any pixel is made, since separate planes deliver all
    // the red before the first green. It is allocated after the canvas has accepted the size.
    std::vector<std::uint8_t> channels(std::size_t(width) * height * kept);
    std::vector<unsigned char> line(static_cast<std::size_t>(lineBytes));
    // Interleaved samples need one pass over the rows. Separate planes need one pass for each kept
    // channel, where a row holds a single sample per pixel and x alone is the index.
    for (unsigned plane = 0; plane < (separate ? kept : 1); ++plane) {
        for (std::uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tiff, line.data(), y, std::uint16_t(plane)) < 0)
                throw Failure::of(Failure::InvalidPicture);
            std::uint8_t* out = channels.data() + std::size_t(y) * width * kept;
            for (std::uint32_t x = 0; x < width; ++x) {
                if (separate) {
                    out[x * kept + plane] = std::uint8_t(eight(sampleAt(line.data(), x, bits)));
                    continue;
                }
                // The step between pixels is the file's sample count, not the kept one: with 5
                // samples and 4 kept, green of pixel 2 is sample 11 and the fifth sample is passed
                // over.
                for (unsigned c = 0; c < kept; ++c)
                    out[x * kept + c] = std::uint8_t(
                        eight(sampleAt(line.data(), std::size_t(x) * samples + c, bits)));
            }
        }
    }
    std::uint32_t* const pixels = canvas.row(0);
    for (std::size_t i = 0; i < canvas.pixelCount(); ++i) {
        const std::uint8_t* p = channels.data() + i * kept;
        std::uint32_t r = p[0], g = grey ? p[0] : p[1], b = grey ? p[0] : p[2];
        // Zero means white in this layout, so the grey value is turned round.
        if (photometric == PHOTOMETRIC_MINISWHITE)
            r = g = b = 255 - r;
        const std::uint32_t a = alpha ? p[colours] : 255;
        if (associated && a != 0 && a != 255) {
            r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
        }
        // A fully transparent pixel becomes 0 whatever its colour, as fromReader does it too.
        pixels[i] = a == 0 ? 0 : a << 24 | r << 16 | g << 8 | b;
    }
    return true;
}

} // namespace

void decodeTiff(PictureBytes bytes, PictureCanvas& canvas) {
    Source source{bytes};
    TiffFile file(source);
    std::uint32_t width = 0, height = 0;
    // The canvas takes the size as int, so larger values are refused before the casts below could
    // make them negative.
    if (!TIFFGetField(file.tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(file.tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0 ||
        width > 0x7fffffffu || height > 0x7fffffffu)
        throw Failure::of(Failure::InvalidPicture);
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    // An extra sample of unspecified meaning is not taken as alpha, and the picture then counts as
    // opaque.
    const bool alpha = TIFFGetField(file.tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) &&
                       extraCount > 0 && extra && extra[0] != EXTRASAMPLE_UNSPECIFIED;
    char message[1024] = {};
    if (!TIFFRGBAImageOK(file.tiff, message)) {
        if (!readOtherDepths(file.tiff, width, height, alpha, canvas))
            throw Failure::of(Failure::InvalidPicture);
        return;
    }
    if (!canvas.start(int(width), int(height), alpha))
        return;
    // The reader writes the whole picture from here on as one block, so the canvas's rows must lie
    // end to end.
    std::uint32_t* const pixels = canvas.row(0);
    // The rows as stored: asked for the file's own orientation the reader turns nothing, and
    // the loader's canvas turns every orientation, 5 to 8 too.
    std::uint16_t stored = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(file.tiff, TIFFTAG_ORIENTATION, &stored);
    // The last argument makes the reader stop at the first error, so a damaged strip fails the
    // picture instead of leaving part of it blank.
    if (!TIFFReadRGBAImageOriented(file.tiff, width, height, pixels, stored, 1))
        throw Failure::of(Failure::InvalidPicture);
    for (std::uint32_t& p : std::span(pixels, canvas.pixelCount()))
        p = fromReader(p);
}

} // namespace glimmer
