#include "platform/picture/GifDecoder.h"

#include "platform/failure/Failure.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace glimmer {
namespace {

[[noreturn]] void invalid() {
    throw Failure::of(Failure::InvalidPicture);
}

constexpr int largestCodeSize = 11; // LZW codes are at most 12 bits wide

using Palette = std::array<std::uint32_t, 4096>;

// The bytes of a file read in order; reads past the end give 0 and set `cut`.
class Reader {
public:
    explicit Reader(PictureBytes bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    bool cut() const { return cut_; }
    unsigned byte() {
        if (at_ >= bytes_.size()) {
            cut_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    unsigned word() {
        const unsigned low = byte();
        return low | byte() << 8;
    }
    const unsigned char* take(std::size_t count) {
        if (count > bytes_.size() - std::min(at_, bytes_.size())) {
            cut_ = true;
            at_ = bytes_.size();
            return nullptr;
        }
        const unsigned char* p = bytes_.data() + at_;
        at_ += count;
        return p;
    }
    // The data sub-blocks that follow, up to their terminator or the end of the file.
    void skipBlocks() {
        for (unsigned size = byte(); size != 0 && !cut_; size = byte())
            take(size);
    }

private:
    PictureBytes bytes_;
    std::size_t at_ = 0;
    bool cut_ = false;
};

// A colour table of 2^(bits + 1) entries; the rest of the 4096 indices show entry 0.
bool readTable(Reader& in, unsigned bits, Palette& palette) {
    const std::size_t count = std::size_t(1) << (bits + 1);
    const unsigned char* p = in.take(count * 3);
    if (!p)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        palette[i] = 0xff000000u | std::uint32_t(p[3 * i]) << 16 |
                     std::uint32_t(p[3 * i + 1]) << 8 | p[3 * i + 2];
    std::fill(palette.begin() + std::ptrdiff_t(count), palette.end(), palette[0]);
    return true;
}

// What readers show for a file with no table: each index its own grey level.
void greyTable(Palette& palette) {
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint32_t grey = std::uint32_t(i);
        palette[i] = 0xff000000u | grey << 16 | grey << 8 | grey;
    }
    std::fill(palette.begin() + 256, palette.end(), palette[0]);
}

// GIF's LZW: codes packed from the low bit, widening from the minimum size plus one up to
// 12 bits. Indices come out as asked, until the end code comes or the data ends.
class LzwDecoder {
public:
    LzwDecoder(int minCodeSize, const std::vector<unsigned char>& data)
        : data_(data), clear_(1 << minCodeSize), minSize_(minCodeSize + 1) {
        for (int i = 0; i < clear_; ++i) {
            suffix_[std::size_t(i)] = std::uint16_t(i);
            first_[std::size_t(i)] = std::uint16_t(i);
            prefix_[std::size_t(i)] = -1;
        }
        reset();
    }

    // Fills `out` with up to `count` indices; fewer only where the data ends.
    std::size_t read(std::uint16_t* out, std::size_t count) {
        std::size_t written = 0;
        while (written < count) {
            if (pending_ == 0 && !nextString())
                break;
            const std::size_t n = std::min(pending_, count - written);
            // The string is kept last index first.
            for (std::size_t i = 0; i < n; ++i)
                out[written + i] = stack_[pending_ - 1 - i];
            pending_ -= n;
            written += n;
        }
        return written;
    }

private:
    void reset() {
        free_ = clear_ + 2;
        size_ = minSize_;
        previous_ = -1;
    }

    int nextCode() {
        while (bitCount_ < size_) {
            if (at_ >= data_.size())
                return -1;
            bits_ |= std::uint32_t(data_[at_++]) << bitCount_;
            bitCount_ += 8;
        }
        const int code = int(bits_ & ((1u << size_) - 1));
        bits_ >>= size_;
        bitCount_ -= size_;
        return code;
    }

    // Decodes the next code's string onto the stack; false at the end or on damage.
    bool nextString() {
        for (;;) {
            if (ended_)
                return false;
            const int code = nextCode();
            if (code < 0 || code == clear_ + 1) {
                ended_ = true;
                return false;
            }
            if (code == clear_) {
                reset();
                continue;
            }
            if (previous_ < 0 ? code >= clear_ : code > free_ || (code == free_ && free_ >= 4096)) {
                ended_ = true; // a code no entry has yet: damaged
                return false;
            }
            if (previous_ >= 0 && free_ < 4096) {
                // A code one past the table is the previous string and its own first index.
                const std::uint16_t first =
                    code == free_ ? first_[std::size_t(previous_)] : first_[std::size_t(code)];
                prefix_[std::size_t(free_)] = previous_;
                suffix_[std::size_t(free_)] = first;
                first_[std::size_t(free_)] = first_[std::size_t(previous_)];
                ++free_;
                if (free_ == (1 << size_) && size_ < 12)
                    ++size_;
            }
            previous_ = code;
            for (int at = code; at >= 0; at = prefix_[std::size_t(at)])
                stack_[pending_++] = suffix_[std::size_t(at)];
            return true;
        }
    }

    const std::vector<unsigned char>& data_;
    const int clear_;
    const int minSize_;
    int free_ = 0;
    int size_ = 0;
    int previous_ = -1;
    bool ended_ = false;
    std::size_t at_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::array<int, 4096> prefix_{};
    std::array<std::uint16_t, 4096> suffix_{};
    std::array<std::uint16_t, 4096> first_{};
    // A string is at most 4096 indices long: each entry adds one to an older one.
    std::array<std::uint16_t, 4096> stack_{};
    std::size_t pending_ = 0;
};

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

struct Screen {
    int width = 0, height = 0;
    unsigned tableBits = 0;
    bool hasTable = false;
    Palette palette{};
};

void readFrame(Reader& in, const Screen& screen, int transparent, PictureCanvas& canvas) {
    const int left = int(in.word()), top = int(in.word());
    const int frameWidth = int(in.word()), frameHeight = int(in.word());
    const unsigned flags = in.byte();
    if (in.cut() || frameWidth <= 0 || frameHeight <= 0)
        invalid();
    Palette palette = screen.palette;
    if (flags & 0x80) {
        if (!readTable(in, flags & 7, palette))
            invalid();
    } else if (!screen.hasTable) {
        greyTable(palette);
    }
    const int minCodeSize = int(in.byte());
    if (in.cut() || minCodeSize < 1 || minCodeSize > largestCodeSize)
        invalid();
    // Writers that leave the screen size 0 mean the frame's.
    const int width = screen.width > 0 ? screen.width : left + frameWidth;
    const int height = screen.height > 0 ? screen.height : top + frameHeight;
    if (!canvas.start(width, height, true))
        return;
    if (transparent >= 0)
        palette[std::size_t(transparent)] = 0;
    std::vector<unsigned char> data;
    for (unsigned size = in.byte(); size != 0 && !in.cut(); size = in.byte()) {
        const unsigned char* block = in.take(size);
        if (!block)
            break; // the blocks a cut file has
        data.insert(data.end(), block, block + size);
    }
    Picture& picture = canvas.picture();
    // Rows a cut file lacks are opaque black; what the frame leaves uncovered is transparent.
    for (int y = std::max(top, 0); y < std::min(top + frameHeight, height); ++y) {
        std::uint32_t* out = picture.row(y);
        std::fill(out + std::clamp(left, 0, width), out + std::clamp(left + frameWidth, 0, width),
                  0xff000000u);
    }
    LzwDecoder lzw(minCodeSize, data);
    std::vector<std::uint16_t> line(static_cast<std::size_t>(frameWidth));
    int rowsRead = 0;
    for (const int y : rowOrder(frameHeight, (flags & 0x40) != 0)) {
        if (lzw.read(line.data(), line.size()) < line.size())
            break; // a row the data ends in is left out
        ++rowsRead;
        const int row = top + y;
        if (row < 0 || row >= height)
            continue;
        std::uint32_t* out = picture.row(row);
        for (int x = 0; x < frameWidth; ++x) {
            const int column = left + x;
            if (column >= 0 && column < width)
                out[column] = palette[line[std::size_t(x)]];
        }
    }
    if (rowsRead == 0)
        invalid();
}

} // namespace

void decodeGif(PictureBytes bytes, PictureCanvas& canvas) {
    Reader in(bytes);
    const unsigned char* signature = in.take(6);
    if (!signature ||
        (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0))
        invalid();
    Screen screen;
    screen.width = int(in.word());
    screen.height = int(in.word());
    const unsigned flags = in.byte();
    in.byte(); // background colour: readers show transparency instead
    in.byte(); // aspect ratio
    screen.tableBits = flags & 7;
    screen.hasTable = (flags & 0x80) != 0;
    if (in.cut() || (screen.hasTable && !readTable(in, screen.tableBits, screen.palette)))
        invalid();
    int transparent = -1;
    for (;;) {
        const unsigned introducer = in.byte();
        if (in.cut())
            invalid();
        if (introducer == 0x21) {
            const unsigned label = in.byte();
            const unsigned size = in.byte();
            const unsigned char* block = in.take(size);
            if (!block)
                invalid();
            // The graphic control's transparent colour, for the frame that follows.
            if (label == 0xf9 && size >= 4)
                transparent = (block[0] & 1) ? int(block[3]) : -1;
            in.skipBlocks();
            if (in.cut())
                invalid();
        } else if (introducer == 0x2c) {
            readFrame(in, screen, transparent, canvas);
            break;
        } else {
            invalid(); // the end, or a record we do not know, before any frame
        }
    }
    Picture& picture = canvas.picture();
    if (picture.pixels.empty())
        return;
    picture.hasAlpha = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                   [](std::uint32_t p) { return p >> 24 != 0xff; });
}

} // namespace glimmer
