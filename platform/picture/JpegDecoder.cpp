#include "platform/picture/JpegDecoder.h"

#include <algorithm>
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

bool readPixelsOf(State& state, uchar* bits, qsizetype bytesPerLine) {
    if (setjmp(state.jump))
        return false;
    jpeg_decompress_struct& info = state.info;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else
        // The byte order of Format_RGB32 in memory, with the fourth byte set to 0xff.
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    constexpr JDIMENSION batch = 16;
    JSAMPROW rows[batch];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min(batch, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + bytesPerLine * qsizetype(first + i);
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

JpegDecoder::JpegDecoder(const QByteArray& bytes) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.info.err = jpeg_std_error(&state.errors);
    state.errors.error_exit = leave;
    state.errors.output_message = stayQuiet;
    state.info.client_data = &state;
    state.created = createIn(state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<unsigned long>(bytes.size()));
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

QSize JpegDecoder::size() const {
    if (!state_->headerRead)
        return {};
    return {int(state_->info.image_width), int(state_->info.image_height)};
}

bool JpegDecoder::decodeInto(QImage& image) {
    if (!state_->headerRead || image.format() != QImage::Format_RGB32 || image.size() != size())
        return false;
    return readPixelsOf(*state_, image.bits(), image.bytesPerLine());
}

bool JpegDecoder::ranOutOfMemory() const {
    return state_->outOfMemory;
}

} // namespace glimmer
