/*
 * Writes the bitmap's header at construction, then gathers rows in a chunk that goes to the file
 * whenever it is full. The caller fills row(), calls putRow(), repeats this exactly height times
 * and ends with commit(), which writes the partly filled chunk and commits the file. The size
 * check shared by the constructor and bitmapCanHold keeps the two in agreement.
 */
#include "changer/BmpWriter.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace glimmer {
namespace {

constexpr std::uint32_t kHeaderBytes = 14 + 40;
constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;
constexpr std::size_t kChunkBytes = 1 << 20;

// Shifts fix the low byte first whatever the host's byte order, and `at` moves on past what was
// written.
void put16(std::uint8_t*& at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at += 2;
}

void put32(std::uint8_t*& at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    at += 4;
}

// Rows are rounded up to a multiple of 4 bytes: width 5 needs 15 and takes 16.
std::int64_t paddedRowBytes(std::int64_t width) {
    return (width * 3 + 3) / 4 * 4;
}

// Checked before the file is created, so a bad size leaves nothing behind.
std::uint32_t checkedImageBytes(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        throw Failure::of(Failure::InvalidCall);
    constexpr std::int64_t limit = std::numeric_limits<std::uint32_t>::max();
    // The width is bounded first so that width * 3 cannot overflow, and the limit is divided by
    // the height because the product itself might.
    if (width > std::numeric_limits<std::int32_t>::max() ||
        height > std::numeric_limits<std::int32_t>::max() ||
        paddedRowBytes(width) > (limit - kHeaderBytes) / height)
        throw Failure::of(Failure::Overflow);
    return static_cast<std::uint32_t>(paddedRowBytes(width) * height);
}

// Passes the path through so that the check runs inside the initializer of file_, ahead of its
// construction.
std::string checkedPath(const std::string& path, std::int64_t width, std::int64_t height) {
    checkedImageBytes(width, height);
    return path;
}

} // namespace

// chunkRows_ reads rowBytes_, so rowBytes_ must stay declared before it. Rounding up gives at
// least one row even when a row exceeds the chunk size; 3000-byte rows give 350 to a chunk, or the
// height if that is less.
BmpWriter::BmpWriter(const std::string& path, std::int64_t width, std::int64_t height)
    : file_(checkedPath(path, width, height)), height_(height),
      rowBytes_(static_cast<std::size_t>(paddedRowBytes(width))),
      chunkRows_(std::min<std::size_t>((kChunkBytes + rowBytes_ - 1) / rowBytes_,
                                       static_cast<std::size_t>(height))) {
    const std::uint32_t imageBytes = checkedImageBytes(width, height);
    std::uint8_t header[kHeaderBytes];
    std::uint8_t* at = header;
    *at++ = 'B';
    *at++ = 'M';
    put32(at, kHeaderBytes + imageBytes);
    put32(at, 0);
    put32(at, kHeaderBytes);
    put32(at, 40);
    put32(at, static_cast<std::uint32_t>(width));
    put32(at, static_cast<std::uint32_t>(height)); // positive: bottom-up
    put16(at, 1);
    put16(at, 24);
    put32(at, 0); // BI_RGB
    put32(at, imageBytes);
    put32(at, kPixelsPerMetre96Dpi);
    put32(at, kPixelsPerMetre96Dpi);
    put32(at, 0);
    put32(at, 0);
    file_.expectSize(kHeaderBytes + std::size_t(imageBytes));
    file_.write(header, sizeof header);
    // The chunk is not cleared between writes, so a reused row still holds old pixels and the
    // caller must fill all width * 3 bytes.
    chunk_.assign(chunkRows_ * rowBytes_, 0); // the padding bytes stay zero
}

void BmpWriter::putRow() {
    if (rowsPut_ >= height_)
        throw Failure::of(Failure::InvalidCall);
    ++rowsPut_;
    if (++rowsInChunk_ < chunkRows_)
        return;
    file_.write(chunk_.data(), chunk_.size());
    rowsInChunk_ = 0;
}

void BmpWriter::commit() {
    if (rowsPut_ != height_)
        throw Failure::of(Failure::InvalidCall);
    // Writes zero bytes when the height is a multiple of chunkRows_, as putRow() has then written
    // everything.
    file_.write(chunk_.data(), rowsInChunk_ * rowBytes_);
    rowsInChunk_ = 0;
    file_.commit();
}

bool bitmapCanHold(std::int64_t width, std::int64_t height) {
    try {
        checkedImageBytes(width, height);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

} // namespace glimmer
