#include "platform/picture/JpegDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace glimmer {

struct JpegDecoder::State {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    bool outOfMemory = false;
    bool created = false;
    bool headerRead = false;
};

namespace {

using State = JpegDecoder::State;

State& stateOf(j_common_ptr info) {
    return *static_cast<State*>(info->client_data);
}

// The library's default ends the process; this goes back to the setjmp of the call that
// failed instead.
[[noreturn]] void leave(j_common_ptr info) {
    State& state = stateOf(info);
    state.outOfMemory = info->err->msg_code == JERR_OUT_OF_MEMORY;
    std::longjmp(state.jump, 1);
}

// Warnings (a cut file, corrupt data) would go to stderr: the changer speaks only through its
// messages.
void stayQuiet(j_common_ptr) {}

// The functions that set a jump point hold no objects with destructors: longjmp skips them.

bool createIn(State& state, const unsigned char* data, unsigned long size) {
    if (setjmp(state.jump))
        return false;
    jpeg_create_decompress(&state.info);
    jpeg_mem_src(&state.info, data, size);
    return true;
}

bool readHeaderOf(State& state) {
    if (setjmp(state.jump))
        return false;
    jpeg_read_header(&state.info, TRUE);
    return true;
}

// In place: four bytes of inverted CMYK become one RGB32 pixel.
void cmykToRgb32(JSAMPROW row, JDIMENSION width) {
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
        out[x] = 0xff000000u | (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
    }
}

bool readPixelsOf(State& state, std::uint32_t* pixels, std::size_t lineWords) {
    if (setjmp(state.jump))
        return false;
    jpeg_decompress_struct& info = state.info;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else
        // The byte order of 0xAARRGGBB words in memory, with the alpha byte set to 0xff.
        info.out_color_space =
            std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    constexpr JDIMENSION batch = 16;
    JSAMPROW rows[batch];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min(batch, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(pixels + lineWords * (first + i));
        const JDIMENSION read = jpeg_read_scanlines(&info, rows, count);
        if (cmyk)
            for (JDIMENSION i = 0; i < read; ++i)
                cmykToRgb32(rows[i], info.output_width);
        // The source never suspends, so no rows read means the library will give no more.
        if (read == 0)
            return false;
    }
    // What follows the last row (its end marker, trailing bytes) is not read: a fault there
    // would not change the picture.
    return true;
}

} // namespace

JpegDecoder::JpegDecoder(PictureBytes bytes) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.info.err = jpeg_std_error(&state.errors);
    state.errors.error_exit = leave;
    state.errors.output_message = stayQuiet;
    state.info.client_data = &state;
    state.created = createIn(state, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

JpegDecoder::~JpegDecoder() {
    jpeg_destroy_decompress(&state_->info);
}

bool JpegDecoder::readHeader() {
    if (!state_->created)
        return false;
    state_->headerRead = readHeaderOf(*state_);
    return state_->headerRead;
}

int JpegDecoder::width() const {
    return state_->headerRead ? int(state_->info.image_width) : 0;
}

int JpegDecoder::height() const {
    return state_->headerRead ? int(state_->info.image_height) : 0;
}

std::uint64_t JpegDecoder::workingBytes() const {
    if (!state_->headerRead || !jpeg_has_multiple_scans(&state_->info))
        return 0;
    // Two bytes a coefficient, one a sample of each component at full resolution at most.
    return std::uint64_t(width()) * std::uint64_t(height()) * 2 *
           std::uint64_t(state_->info.num_components);
}

bool JpegDecoder::decodeInto(Picture& picture) {
    if (!state_->headerRead || picture.width != width() || picture.height != height() ||
        picture.pixels.size() != std::size_t(width()) * std::size_t(height()))
        return false;
    return readPixelsOf(*state_, picture.pixels.data(), std::size_t(picture.width));
}

bool JpegDecoder::ranOutOfMemory() const {
    return state_->outOfMemory;
}

void decodeJpeg(PictureBytes bytes, PictureCanvas& canvas) {
    JpegDecoder decoder(bytes);
    const auto failed = [&] {
        return Failure::of(decoder.ranOutOfMemory() ? Failure::OutOfMemory
                                                    : Failure::InvalidPicture);
    };
    if (!decoder.readHeader() || decoder.width() <= 0 || decoder.height() <= 0)
        throw failed();
    if (!canvas.start(decoder.width(), decoder.height(), false, decoder.workingBytes()))
        return;
    if (!decoder.decodeInto(canvas.picture()))
        throw failed();
}

} // namespace glimmer
