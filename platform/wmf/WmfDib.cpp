/*
 * Decodes a packed bitmap into a 32-bit QImage, or a null image when its header, colour table or
 * proportions do not hold up. One DibDecoder serves one call, and its steps share fields: the
 * header step sets size and format, the colour step fills palette or channel masks and finds where
 * the pixel bytes begin, then the run-length or the plain row decoder paints. The order matters,
 * since each step relies on bounds checked by the one before.
 */
#include "platform/wmf/WmfDib.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace glimmer {

namespace {

std::uint32_t le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // For mask 0x03E0 the shift is 5 and max is 31. A zero mask leaves max at 0, which value()
    // tests before dividing; countr_zero would give 32, too far to shift a 32-bit number.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    // Adding max / 2 rounds to the nearest level: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132.
    int value(std::uint32_t pixel) const {
        if (max == 0)
            return 0;
        // In 64 bits: a channel wider than 24 bits overflows 32 when multiplied.
        return int((std::uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

class DibDecoder {
public:
    DibDecoder(const unsigned char* data, std::size_t size, int colorUsage)
        : data_(data), size_(size), colorUsage_(colorUsage) {}

    QImage decode() {
        if (!readHeader() || !readColors())
            return {};
        image_ = QImage(width_, height_, QImage::Format_RGB32);
        if (image_.isNull())
            return {};
        // Left-out pixels read as zero bits: palette entry 0, or black without a palette.
        image_.fill(bitCount_ <= 8 ? palette_[0] : qRgb(0, 0, 0));
        if (compression_ == 1 || compression_ == 2)
            decodeRle();
        else
            decodeRows();
        return image_;
    }

private:
    bool readHeader() {
        if (size_ < 12)
            return false;
        headerSize_ = le32(data_);
        if (headerSize_ == 12) {
            width_ = int(le16(data_ + 4));
            height_ = int(le16(data_ + 6));
            bitCount_ = int(le16(data_ + 10));
        } else {
            // An info header must hold at least 40 bytes and lie inside the data, so the reads
            // below stay in range and size_ - headerSize_ in readColors cannot wrap.
            if (headerSize_ < 40 || headerSize_ > size_)
                return false;
            width_ = std::int32_t(le32(data_ + 4));
            const std::int32_t h = std::int32_t(le32(data_ + 8));
            if (h == INT32_MIN)
                return false;
            topDown_ = h < 0;
            height_ = h < 0 ? -h : h;
            bitCount_ = int(le16(data_ + 14));
            compression_ = le32(data_ + 16);
            colorsUsed_ = le32(data_ + 32);
        }
        if (width_ <= 0 || height_ <= 0)
            return false;
        if (static_cast<long long>(width_) * height_ > maxWmfDibPixels)
            return false;
        switch (bitCount_) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
        }
        if (compression_ == 1 && bitCount_ != 8)
            return false;
        if (compression_ == 2 && bitCount_ != 4)
            return false;
        if (compression_ == 3 && bitCount_ != 16 && bitCount_ != 32)
            return false;
        if (compression_ > 3)
            return false;
        if ((compression_ == 1 || compression_ == 2) && topDown_)
            return false;
        return true;
    }

    bool readColors() {
        std::size_t pos = headerSize_;
        if (compression_ == 3) {
            std::uint32_t masks[3];
            // A header of 52 bytes or more carries the masks itself at offset 40; a shorter one
            // has them right behind it, which moves the colour table 12 bytes on.
            if (headerSize_ >= 52) {
                for (int i = 0; i < 3; ++i)
                    masks[i] = le32(data_ + 40 + 4 * i);
            } else {
                if (size_ - pos < 12)
                    return false;
                for (int i = 0; i < 3; ++i)
                    masks[i] = le32(data_ + pos + 4 * i);
                pos += 12;
            }
            red_ = Channel(masks[0]);
            green_ = Channel(masks[1]);
            blue_ = Channel(masks[2]);
        } else if (bitCount_ == 16) {
            red_ = Channel(0x7C00);
            green_ = Channel(0x03E0);
            blue_ = Channel(0x001F);
        }
        std::size_t count = 0;
        // Up to 8 bits the table is full unless the header names a smaller count. Above that a
        // table is optional and has to be stepped over to find the pixels.
        if (bitCount_ <= 8) {
            count = std::size_t(1) << bitCount_;
            if (colorsUsed_ != 0 && colorsUsed_ < count)
                count = colorsUsed_;
        } else {
            count = colorsUsed_;
        }
        const std::size_t entry = colorUsage_ == 1 ? 2 : (headerSize_ == 12 ? 3 : 4);
        // Dividing keeps a huge count from overflowing count * entry.
        if (count > (size_ - pos) / entry)
            return false;
        // Indices beyond a short table show as opaque black.
        palette_.fill(0xFF000000u);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = data_ + pos + i * entry;
            if (i >= palette_.size())
                break;
            if (colorUsage_ == 1) {
                // Since 37 is odd, the 256 low-byte values give distinct greys: index 1 gives 37,
                // index 7 gives 259 & 255 = 3.
                const int grey = int((le16(p) * 37) & 0xFF);
                palette_[i] = qRgb(grey, grey, grey);
            } else {
                palette_[i] = qRgb(p[2], p[1], p[0]);
            }
        }
        bits_ = pos + count * entry;
        // Zero-filled rows make short data legal, but the work stays in proportion to it.
        const long long pixels = static_cast<long long>(width_) * height_;
        return pixels <= 65536 + 256 * static_cast<long long>(size_ - bits_);
    }

    void setPixel(int x, int fileRow, QRgb colour) {
        const int y = topDown_ ? fileRow : height_ - 1 - fileRow;
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = colour;
    }

    void decodeRows() {
        // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which round up to 8 units
        // of 32 bits, or 32 bytes.
        const std::size_t stride = ((std::size_t(width_) * bitCount_ + 31) / 32) * 4;
        const std::size_t available = size_ - bits_;
        // Only rows present in full are read; the others keep the fill from decode().
        const std::size_t rows = std::min<std::size_t>(std::size_t(height_), available / stride);
        for (std::size_t row = 0; row < rows; ++row) {
            const unsigned char* p = data_ + bits_ + row * stride;
            for (int x = 0; x < width_; ++x)
                setPixel(x, int(row), pixelAt(p, x));
        }
    }

    QRgb pixelAt(const unsigned char* row, int x) const {
        switch (bitCount_) {
        // The leftmost pixel sits in the highest bits: at 1 bit, x = 10 reads bit 5 of byte 1; at
        // 4 bits, an even x takes the high half.
        case 1:
            return palette_[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            return palette_[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        case 8:
            return palette_[row[x]];
        case 16: {
            const std::uint32_t v = le16(row + 2 * x);
            return qRgb(red_.value(v), green_.value(v), blue_.value(v));
        }
        case 24: {
            const unsigned char* p = row + 3 * x;
            return qRgb(p[2], p[1], p[0]);
        }
        default: {
            const unsigned char* p = row + 4 * x;
            if (compression_ == 3) {
                const std::uint32_t v = le32(p);
                return qRgb(red_.value(v), green_.value(v), blue_.value(v));
            }
            return qRgb(p[2], p[1], p[0]);
        }
        }
    }

    // Runs past the row's end are cut off there; a run that leaves the picture ends it.
    void decodeRle() {
        const bool four = compression_ == 2;
        std::size_t pos = bits_;
        int x = 0;
        int row = 0;
        auto put = [&](int index) {
            if (x < width_ && row < height_)
                setPixel(x, row, palette_[index & 0xFF]);
            ++x;
        };
        while (row < height_ && size_ - pos >= 2) {
            const int count = data_[pos];
            const int value = data_[pos + 1];
            pos += 2;
            if (count > 0) {
                // A run repeats one byte, and in 4-bit data its halves alternate: count 3 with
                // 0x12 gives 1, 2, 1.
                for (int i = 0; i < count && x < width_; ++i)
                    put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
                continue;
            }
            // A zero count is an escape: 0 ends the row, 1 ends the picture, 2 moves on by the
            // next two bytes, and 3 or more announces that many literal pixels.
            if (value == 0) {
                x = 0;
                ++row;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                if (size_ - pos < 2)
                    return;
                // Past the row's end nothing is drawn: stopping there keeps a long run of
                // deltas from carrying the column past the int range.
                x = std::min(width_, x + data_[pos]);
                row += data_[pos + 1];
                pos += 2;
            } else {
                // Literals are padded to an even length: 5 pixels of 4 bits take 3 bytes, 4 with
                // the padding.
                const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : value;
                const std::size_t padded = (bytes + 1) & ~std::size_t(1);
                if (size_ - pos < bytes)
                    return;
                for (int i = 0; i < value; ++i) {
                    const int b = data_[pos + (four ? i / 2 : i)];
                    if (x >= width_)
                        break;
                    put(four ? (i % 2 ? b & 0x0F : b >> 4) : b);
                }
                // Skips the whole block even when the row's end cut the drawing short; the last
                // block may lack its pad byte.
                pos += std::min(padded, size_ - pos);
            }
        }
    }

    const unsigned char* data_;
    std::size_t size_;
    int colorUsage_;
    std::size_t headerSize_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    int bitCount_ = 0;
    std::uint32_t compression_ = 0;
    std::uint32_t colorsUsed_ = 0;
    std::size_t bits_ = 0;
    std::array<QRgb, 256> palette_{};
    Channel red_, green_, blue_;
    QImage image_;
};

} // namespace

QImage decodeWmfDib(const unsigned char* data, std::size_t size, int colorUsage) {
    if (data == nullptr)
        return {};
    return DibDecoder(data, size, colorUsage).decode();
}

} // namespace glimmer
