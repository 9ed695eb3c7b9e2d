/*
 * Draws test pictures and encodes them in memory as BMP, ICO, GIF, JPEG and PNG. The pattern
 * functions use fixed formulas, so a given size yields the same pixels on each run, and the
 * encoders turn such images into file bytes. BMP and ICO share the header, palette and row
 * writers; run-length data comes from RleEncoder and GIF data from GifLzw, while JPEG goes through
 * libjpeg and PNG through Qt or through chunks built here over zlib. fixtureBytes pairs a pattern
 * with an encoder by name, and cmykExpectation and largestDifference help compare a decoded
 * picture with its source. Nothing is kept between calls.
 */
#include "tests/support/PictureFixtures.h"

#include <QBuffer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <zlib.h>

namespace glimmer::test {
namespace {

// Little-endian, as BMP, ICO and GIF store their numbers; bits above the low 16 are dropped.
void put16(QByteArray& out, unsigned value) {
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void put32(QByteArray& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// PNG stores its lengths, sizes and checksums with the high byte first, unlike the other formats
// here.
void put32BigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xff));
}

// Maps 0 to extent - 1 onto 0 to 255: position 2 of 5 gives 510 / 4 = 127. An extent of 1 would
// divide by zero, so it gives 0.
int ramp(int position, int extent) {
    return extent <= 1 ? 0 : position * 255 / (extent - 1);
}

// Red equals the index, so no two of the indexes 1 to 255 share a colour; index 3 gives (3, 35,
// 252). Index 0 has its own dark red, which differs from the black used to fill unused palette
// entries.
QRgb paletteColour(int index) {
    if (index == 0)
        return qRgb(128, 0, 0);
    return qRgb(index, (index * 97) & 0xff, 255 - index);
}

// BITMAPINFOHEADER; `height` is the stored height (an icon's is twice the picture's).
void putInfoHeader(QByteArray& out, int width, int height, int bits, int compression,
                   std::uint32_t imageSize, int coloursUsed) {
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    put16(out, 1);
    put16(out, unsigned(bits));
    put32(out, std::uint32_t(compression));
    put32(out, imageSize);
    // Pixels per metre across and down; 3780 is about 96 per inch.
    put32(out, 3780);
    put32(out, 3780);
    // Zero here means the full palette for the bit depth, which is why icoBytes passes 0 and
    // writes all 1 << bits entries.
    put32(out, std::uint32_t(coloursUsed));
    put32(out, 0);
}

// Entries are stored blue, green, red and a zero byte. Those past the image's own table are black,
// so a short table can still fill a full-size palette.
void putPalette(QByteArray& out, const QImage& image, int entries) {
    const auto table = image.colorTable();
    for (int i = 0; i < entries; ++i) {
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
}

// The XOR (colour) rows of a bitmap, bottom-up, each padded to four bytes.
QByteArray pixelRows(const QImage& image, int bits) {
    QByteArray rows;
    // Direct-colour rows are read as QRgb words below, which needs a 32-bit format; indexed images
    // stay as they are so that their indexes can be read.
    const QImage rgb =
        bits == 24 || bits == 32 ? image.convertToFormat(QImage::Format_ARGB32) : image;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        if (bits >= 24) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                row.append(char(qBlue(line[x])));
                row.append(char(qGreen(line[x])));
                row.append(char(qRed(line[x])));
                if (bits == 32)
                    row.append(char(qAlpha(line[x])));
            }
        } else {
            // Indexes are packed with the leftmost pixel in the high bits: at 4 bits, indexes 5
            // and 9 become 0x59. Positions past the right edge are filled with index 0.
            const int perByte = 8 / bits;
            for (int x = 0; x < image.width(); x += perByte) {
                unsigned byte = 0;
                for (int k = 0; k < perByte; ++k) {
                    const unsigned index = x + k < image.width() ? image.pixelIndex(x + k, y) : 0;
                    byte |= index << (8 - bits * (k + 1));
                }
                row.append(char(byte));
            }
        }
        // A 5 pixel row at 24 bits has 15 bytes and gets one more.
        while (row.size() % 4)
            row.append('\0');
        rows.append(row);
    }
    return rows;
}

// The data must already be in the form that the compression value names. The palette holds just
// the image's own colours, and the header states that count, so the pixel offset depends on it:
// 256 colours give 14 + 40 + 1024 = 1078.
QByteArray bitmapFile(const QImage& image, int bits, int compression, const QByteArray& data) {
    const int entries = bits <= 8 ? int(image.colorCount()) : 0;
    QByteArray out;
    const std::uint32_t offset = 14 + 40 + std::uint32_t(entries) * 4;
    out.append("BM");
    put32(out, offset + std::uint32_t(data.size()));
    put32(out, 0);
    put32(out, offset);
    putInfoHeader(out, image.width(), image.height(), bits, compression, std::uint32_t(data.size()),
                  entries);
    putPalette(out, image, entries);
    out.append(data);
    return out;
}

// Guards the encoders that read palette indexes. It compares the table size with the bit depth, so
// 4 bits allow 16 colours; the pixels' indexes are not checked against the table.
void checkIndexed(const QImage& image, int bits) {
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() > (1 << bits))
        throw std::invalid_argument("an indexed image whose palette fits is needed");
}

// Writes the run-length stream, in file row order (bottom row first).
class RleEncoder {
public:
    RleEncoder(const QImage& image, int bits, bool skipZero)
        : image_(image), bits_(bits), skipZero_(skipZero) {}

    // Walks the picture with a cursor (x, y), where y counts file rows, and emits a segment, a
    // jump or an end of line at each step. Output gathers in out_, which is never cleared, so one
    // object encodes once.
    QByteArray encode() {
        const int w = image_.width(), h = image_.height();
        int x = 0, y = 0;
        while (y < h) {
            if (x >= w) {
                // The last row needs no end of line, because the end-of-bitmap escape after the
                // loop closes it.
                if (y == h - 1)
                    break;
                escape(0);
                x = 0;
                ++y;
                continue;
            }
            if (skipped(x, y)) {
                // Finds the next pixel to draw, in file order, wrapping over as many rows as the
                // hole covers.
                int nx = x, ny = y;
                while (ny < h && skipped(nx, ny)) {
                    if (++nx == w) {
                        nx = 0;
                        ++ny;
                    }
                }
                // Nothing but holes remains, so the stream ends early and leaves those pixels
                // unwritten.
                if (ny == h)
                    break;
                // A jump can't move left. In a picture 4 wide, going from (3, 0) to (1, 2) first
                // takes an end of line to (0, 1), and the next round then jumps by (1, 1).
                if (ny > y && nx < x) {
                    escape(0);
                    x = 0;
                    ++y;
                    continue;
                }
                // Each jump holds one byte per direction, so a distance of 300 goes out as 255 and
                // then 45.
                while (x < nx || y < ny) {
                    const int dx = std::min(nx - x, 255), dy = std::min(ny - y, 255);
                    out_.append('\0');
                    out_.append('\2');
                    out_.append(char(dx));
                    out_.append(char(dy));
                    x += dx;
                    y += dy;
                }
                continue;
            }
            // Extends the segment to the next hole or the row's end; a segment never crosses rows.
            int end = x;
            while (end < w && !skipped(end, y))
                ++end;
            segment(x, end, y);
            x = end;
        }
        escape(1);
        return out_;
    }

private:
    // File row 0 is the picture's bottom row, so the row number is turned over here and the rest
    // of the class can count upward from 0.
    int at(int x, int fileRow) const { return image_.pixelIndex(x, image_.height() - 1 - fileRow); }
    // Without skipZero_ nothing is a hole, and index 0 is written like any other colour.
    bool skipped(int x, int fileRow) const { return skipZero_ && at(x, fileRow) == 0; }

    // A zero count byte marks an escape: code 0 ends the line and 1 ends the bitmap. Code 2, the
    // jump, is written in encode() because two distances follow it.
    void escape(int code) {
        out_.append('\0');
        out_.append(char(code));
    }

    // The count must be 1 to 255, since 0 would read as an escape. At 4 bits the byte holds two
    // alternating pixels, so the index goes into both halves: five pixels of index 3 become 05 33.
    void run(int count, int index) {
        out_.append(char(count));
        out_.append(char(bits_ == 8 ? index : (index << 4) | index));
    }

    // The count must be 3 to 255, because 0, 1 and 2 after the zero byte are the escape codes. At
    // 4 bits the even positions fill the high half of a byte and the odd ones its low half.
    void literal(int from, int count, int y) {
        out_.append('\0');
        out_.append(char(count));
        QByteArray bytes;
        for (int i = 0; i < count; ++i) {
            if (bits_ == 8)
                bytes.append(char(at(from + i, y)));
            else if (i % 2 == 0)
                bytes.append(char(at(from + i, y) << 4));
            else
                bytes.back() = char(bytes.back() | at(from + i, y));
        }
        // Literal data must end on a 16-bit boundary: five 4-bit pixels take 3 bytes and get a
        // fourth. The count still says 5, so the reader knows the rest is padding.
        if (bytes.size() % 2)
            bytes.append('\0');
        out_.append(bytes);
    }

    // Splits the pixels from `from` up to, but not including, `end` into runs of two or more equal
    // ones and stretches without repeats. Indexes 1 2 3 4 4 become a literal of three and a run of
    // two.
    void segment(int from, int end, int y) {
        int i = from;
        while (i < end) {
            int same = 1;
            while (i + same < end && same < 255 && at(i + same, y) == at(i, y))
                ++same;
            if (same >= 2) {
                run(same, at(i, y));
                i += same;
                continue;
            }
            int j = i + 1;
            // Stops before a pixel that equals its right neighbour, so that the pair starts a run
            // of its own.
            while (j < end && j - i < 255 && (j + 1 >= end || at(j, y) != at(j + 1, y)))
                ++j;
            if (j - i >= 3) {
                literal(i, j - i, y);
            } else {
                // One or two pixels are too few for a literal, so each goes out as a run of one.
                for (int k = i; k < j; ++k)
                    run(1, at(k, y));
            }
            i = j;
        }
    }

    // A reference, not a copy: the image must outlive the encoder.
    const QImage& image_;
    int bits_;
    bool skipZero_;
    QByteArray out_;
};

// Variable-length LZW of GIF, codes packed from the low bit, in sub-blocks.
class GifLzw {
public:
    explicit GifLzw(int minCodeSize) : min_(minCodeSize) {}

    // Extends the current prefix while the table knows prefix plus pixel; otherwise writes the
    // prefix's code, records the longer string and restarts from this pixel. bytes_ and the
    // pending bits are not reset between calls, so each object serves one image.
    QByteArray encode(const QByteArray& indexes) {
        const int clear = 1 << min_, end = clear + 1;
        reset();
        putCode(clear);
        // -1 means that no pixel has been read yet; empty input gives just the clear and end
        // codes.
        int prefix = -1;
        for (char c : indexes) {
            const int pixel = static_cast<unsigned char>(c);
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            // Codes stay below 4096, so prefix and pixel fit together in 20 bits without clashing.
            const auto key = (std::uint32_t(prefix) << 8) | std::uint32_t(pixel);
            const auto found = table_.find(key);
            if (found != table_.end()) {
                prefix = found->second;
                continue;
            }
            putCode(prefix);
            if (next_ < 4096) {
                table_[key] = next_++;
                // The reader widens its codes one entry later than the writer adds them.
                if (next_ > (1 << size_) && size_ < 12)
                    ++size_;
            } else {
                // All 4096 codes are used. The clear code has to go out at the present width
                // before reset() narrows it, since the reader narrows after reading it. The string
                // just met is not recorded.
                putCode(clear);
                reset();
            }
            prefix = pixel;
        }
        if (prefix >= 0)
            putCode(prefix);
        putCode(end);
        // The last bits rarely fill a byte; the unused high bits stay zero.
        if (bitCount_ > 0)
            bytes_.append(char(bits_ & 0xff));
        QByteArray blocks;
        blocks.append(char(min_));
        // A sub-block's length is one byte, so 600 bytes become blocks of 255, 255 and 90. A zero
        // length then ends the list.
        for (qsizetype i = 0; i < bytes_.size(); i += 255) {
            const auto chunk = bytes_.mid(i, 255);
            blocks.append(char(chunk.size()));
            blocks.append(chunk);
        }
        blocks.append('\0');
        return blocks;
    }

private:
    // The two codes after the pixel values are clear and end, so the first free one for 8-bit
    // pixels is 258 and codes start 9 bits wide. Bits still waiting are kept, as the code stream
    // runs on through a clear.
    void reset() {
        table_.clear();
        next_ = (1 << min_) + 2;
        size_ = min_ + 1;
    }

    // New bits go above the waiting ones. At most 7 bits wait between calls and a code has at most
    // 12, so 32 bits are enough.
    void putCode(int code) {
        bits_ |= std::uint32_t(code) << bitCount_;
        bitCount_ += size_;
        while (bitCount_ >= 8) {
            bytes_.append(char(bits_ & 0xff));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    int min_;
    int next_ = 0;
    int size_ = 0;
    std::unordered_map<std::uint32_t, int> table_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    QByteArray bytes_;
};

} // namespace

// Red rises to the right, green downward, and blue falls along the diagonal. The largest x + y is
// width + height - 2, which the ramp takes to 255, so blue reaches 0 in the bottom right corner.
QImage colourPattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(ramp(x, width), ramp(y, height), 255 - ramp(x + y, width + height - 1));
    }
    return image;
}

QImage noisyPattern(int width, int height) {
    QImage image = colourPattern(width, height);
    // A fixed seed makes the noise the same on each run; the multiplication wraps, which is well
    // defined for unsigned values.
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top five bits give 0 to 31, so the noise lies between -16 and 15. Clamping keeps
            // channels near the ends from wrapping round.
            const int noise = int(state >> 27) - 16;
            line[x] = qRgb(std::clamp(qRed(line[x]) + noise, 0, 255),
                           std::clamp(qGreen(line[x]) - noise, 0, 255),
                           std::clamp(qBlue(line[x]) + noise / 2, 0, 255));
        }
    }
    return image;
}

// Alpha runs from 0 in the left column to 255 in the right one. The format is not premultiplied,
// so colours survive even where alpha is 0. A width of 1 gives a fully transparent picture.
QImage alphaPattern(int width, int height) {
    QImage image = colourPattern(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), ramp(x, width));
    }
    return image;
}

// Draws slanted bands three pixels wide, broken by scattered values in each seventh column, so
// rows mix runs with single pixels. With 16 colours row 0 starts 0 0 0 15 1 1 2 2 2. The upper
// limit of 256 keeps indexes within a byte.
QImage palettePattern(int width, int height, int colours) {
    if (colours < 2 || colours > 256)
        throw std::invalid_argument("2 to 256 colours");
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(paletteColour(i));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int band = (x + 2 * y) / 3;
            line[x] = uchar(x % 7 == 3 ? (x * 5 + y * 3) % colours : band % colours);
        }
    }
    return image;
}

QImage holedPalettePattern(int width, int height, int colours) {
    QImage image = palettePattern(width, height, colours);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The top rows come last in the file, so with index 0 skipped the run-length stream
            // can stop before them.
            const bool topRows = y < 2;
            const bool rowEnd = y % 4 == 1 && x >= width * 3 / 4;
            const bool block =
                y >= height / 3 && y < height * 2 / 3 && x >= width / 4 && x < width / 2;
            const bool gap = y % 5 == 3 && x % 9 < 2;
            if (topRows || rowEnd || block || gap)
                line[x] = 0;
            else if (line[x] == 0)
                line[x] = 1;
        }
    }
    return image;
}

// 24 bits accepts an image of another format, since pixelRows converts it; lower depths need an
// indexed one.
QByteArray bmpBytes(const QImage& image, int bitsPerPixel) {
    if (bitsPerPixel != 24)
        checkIndexed(image, bitsPerPixel);
    return bitmapFile(image, bitsPerPixel, 0, pixelRows(image, bitsPerPixel));
}

QByteArray rleBytes(const QImage& indexed, int bitsPerPixel, bool skipIndexZero) {
    if (bitsPerPixel != 8 && bitsPerPixel != 4)
        throw std::invalid_argument("RLE8 or RLE4");
    checkIndexed(indexed, bitsPerPixel);
    const QByteArray data = RleEncoder(indexed, bitsPerPixel, skipIndexZero).encode();
    // Compression 1 is RLE8 and 2 is RLE4, so the value must agree with the depth the encoder was
    // given.
    return bitmapFile(indexed, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2, data);
}

// The header claims width x height pixels of 32 bits, yet just 16 bytes, four pixels, follow. This
// lets a test reach a reader's size handling without a file of that size.
QByteArray hugeBmpHeaderBytes(int width, int height) {
    QByteArray out;
    out.append("BM");
    put32(out, 14 + 40 + 16);
    put32(out, 0);
    put32(out, 14 + 40);
    putInfoHeader(out, width, height, 32, 0, 0, 0);
    out.append(16, '\x40');
    return out;
}

// Encodes each picture first, because the directory in front has to state each one's length and
// offset. A block holds the header, the palette if there is one, the colour rows and then the
// transparency mask.
QByteArray icoBytes(const std::vector<IconImage>& images) {
    std::vector<QByteArray> dibs;
    for (const auto& [image, bits] : images) {
        if (bits != 32)
            checkIndexed(image, bits);
        QByteArray dib;
        const QByteArray colour = pixelRows(image, bits);
        QByteArray mask;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = image.height() - 1; y >= 0; --y) {
            // Mask rows have one bit per pixel and are padded to four bytes: a width of 16 takes 4
            // bytes and 48 takes 8.
            QByteArray row((image.width() + 31) / 32 * 4, '\0');
            for (int x = 0; x < image.width(); ++x) {
                // A set bit marks a fully transparent pixel, with the leftmost pixel in the high
                // bit: x = 10 sets 0x20 in byte 1. Partly transparent pixels stay unmarked.
                if (qAlpha(argb.pixel(x, y)) == 0)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
            mask.append(row);
        }
        // The stored height counts colour rows and mask rows together, hence the doubling.
        putInfoHeader(dib, image.width(), image.height() * 2, bits, 0,
                      std::uint32_t(colour.size() + mask.size()), 0);
        if (bits <= 8)
            putPalette(dib, image, 1 << bits);
        dib.append(colour);
        dib.append(mask);
        dibs.push_back(dib);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, unsigned(images.size()));
    // The first picture follows the 6-byte header and the 16-byte entries, so three pictures put
    // it at 54.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& [image, bits] = images[i];
        // A size has one byte here, and 0 stands for 256.
        out.append(char(image.width() >= 256 ? 0 : image.width()));
        out.append(char(image.height() >= 256 ? 0 : image.height()));
        out.append(char(bits < 8 ? 1 << bits : 0));
        out.append('\0');
        put16(out, 1);
        put16(out, unsigned(bits));
        put32(out, std::uint32_t(dibs[i].size()));
        put32(out, offset);
        offset += std::uint32_t(dibs[i].size());
    }
    for (const auto& dib : dibs)
        out.append(dib);
    return out;
}

// Frames share the first one's colour table: later frames' own tables are not written, so their
// indexes are shown in the first frame's colours. A negative transparentIndex means no
// transparency.
QByteArray gifBytes(const std::vector<QImage>& frames, int transparentIndex) {
    if (frames.empty())
        throw std::invalid_argument("at least one frame");
    const QImage& first = frames.front();
    checkIndexed(first, 8);
    // The table's size is stored as a power of two, so 5 colours need 3 bits and 8 entries, the
    // last three black.
    int tableBits = 1;
    while ((1 << tableBits) < first.colorCount())
        ++tableBits;
    QByteArray out("GIF89a");
    put16(out, unsigned(first.width()));
    put16(out, unsigned(first.height()));
    out.append(char(0x80 | 0x70 | (tableBits - 1)));
    out.append('\0');
    out.append('\0');
    const auto table = first.colorTable();
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb colour = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    for (const QImage& frame : frames) {
        checkIndexed(frame, 8);
        out.append("\x21\xf9\x04", 3);
        // The 1 << 2 asks for the frame to stay in place when the next is drawn; the lowest bit
        // says whether the transparent index below counts.
        out.append(char((1 << 2) | (transparentIndex >= 0 ? 1 : 0)));
        // The delay is in hundredths of a second, so each frame lasts a tenth.
        put16(out, 10);
        out.append(char(std::max(transparentIndex, 0)));
        out.append('\0');
        out.append('\x2c');
        put16(out, 0);
        put16(out, 0);
        put16(out, unsigned(frame.width()));
        put16(out, unsigned(frame.height()));
        out.append('\0');
        QByteArray indexes;
        indexes.reserve(qsizetype(frame.width()) * frame.height());
        // Copies row by row because QImage pads its scan lines to four bytes, and that padding
        // must not reach the pixels.
        for (int y = 0; y < frame.height(); ++y)
            indexes.append(reinterpret_cast<const char*>(frame.constScanLine(y)), frame.width());
        // GIF allows no code size below 2, even for a two-colour table.
        out.append(GifLzw(std::max(tableBits, 2)).encode(indexes));
    }
    out.append('\x3b');
    return out;
}

// Gives the RGB picture to expect from the CMYK kinds of jpegBytes: each channel scaled by the
// row's key, which falls from 255 at the top to 128 at the bottom. The key formula must stay the
// same in both functions.
QImage cmykExpectation(const QImage& image) {
    QImage expected = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y) {
        const int key = 255 - ramp(y, expected.height()) / 2;
        auto* line = reinterpret_cast<QRgb*>(expected.scanLine(y));
        for (int x = 0; x < expected.width(); ++x)
            line[x] = qRgb(qRed(line[x]) * key / 255, qGreen(line[x]) * key / 255,
                           qBlue(line[x]) * key / 255);
    }
    return expected;
}

QByteArray jpegBytes(const QImage& image, JpegKind kind, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints a message and ends the process on a fatal libjpeg error, so no
    // error path follows.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    switch (kind) {
    case JpegKind::Grayscale:
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        break;
    case JpegKind::Cmyk:
    case JpegKind::Ycck:
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        break;
    default:
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
    }
    // The defaults depend on the input colour space, so that is set first. They would also replace
    // the YCCK choice, so it comes after, and the progressive script comes later still because it
    // is built for the final colour space.
    jpeg_set_defaults(&info);
    if (kind == JpegKind::Ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    jpeg_set_quality(&info, quality, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(rgb.width()) * std::size_t(info.input_components));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const int key = 255 - ramp(y, rgb.height()) / 2;
        for (int x = 0; x < rgb.width(); ++x) {
            JSAMPLE* out = row.data() + std::size_t(x) * std::size_t(info.input_components);
            if (kind == JpegKind::Grayscale) {
                out[0] = JSAMPLE(qGray(line[x]));
                continue;
            }
            // For the CMYK kinds red, green and blue go straight into the first three inks, so 255
            // means no ink, and the key follows the same inverted sense.
            out[0] = JSAMPLE(qRed(line[x]));
            out[1] = JSAMPLE(qGreen(line[x]));
            out[2] = JSAMPLE(qBlue(line[x]));
            if (kind == JpegKind::Cmyk || kind == JpegKind::Ycck)
                out[3] = JSAMPLE(key);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the data before the free below: libjpeg allocated the buffer with malloc, and
    // destroying the compressor does not release it.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG writing failed");
    return bytes;
}

namespace {

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined body.
void pngChunk(QByteArray& out, const char* type, const QByteArray& data) {
    put32BigEndian(out, std::uint32_t(data.size()));
    QByteArray body(type, 4);
    body.append(data);
    out.append(body);
    put32BigEndian(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                            uInt(body.size()))));
}

QByteArray pngStart(int width, int height) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    put32BigEndian(header, std::uint32_t(width));
    put32BigEndian(header, std::uint32_t(height));
    // Eight bits per channel, RGB without alpha, not interlaced; solidPngBytes relies on this for
    // its three bytes per pixel. The explicit length is needed because the string contains zero
    // bytes.
    header.append("\x08\x02\x00\x00\x00", 5);
    pngChunk(out, "IHDR", header);
    return out;
}

} // namespace

QByteArray hugePngHeaderBytes(int width, int height) {
    QByteArray out = pngStart(width, height);
    // The start of a zlib stream: readers look for the first data chunk before sizing.
    pngChunk(out, "IDAT", QByteArray("\x78\x01", 2));
    pngChunk(out, "IEND", {});
    return out;
}

// Compresses one prepared row over and over, so even a very large picture never exists unpacked in
// memory.
QByteArray solidPngBytes(int width, int height, QRgb colour) {
    QByteArray out = pngStart(width, height);
    const auto chunk = [&out](const char* type, const QByteArray& data) {
        pngChunk(out, type, data);
    };

    // The extra byte in front stays 0, the PNG filter type for unfiltered rows; a width of 2 makes
    // a row of 7 bytes.
    std::vector<unsigned char> row(1 + std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * std::size_t(x)] = static_cast<unsigned char>(qRed(colour));
        row[2 + 3 * std::size_t(x)] = static_cast<unsigned char>(qGreen(colour));
        row[3 + 3 * std::size_t(x)] = static_cast<unsigned char>(qBlue(colour));
    }
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
    QByteArray compressed;
    std::vector<unsigned char> buffer(1 << 16);
    // One more round than there are rows: the last has no input and just finishes the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        int result = Z_OK;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(buffer.data()),
                              qsizetype(buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    chunk("IDAT", compressed);
    chunk("IEND", {});
    return out;
}

// Returns -1 for different sizes, so a check for a small difference must also rule out negatives.
// Premultiplied values make colours hidden under zero alpha count as equal.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff));
                largest = std::max(largest, d);
            }
        }
    }
    return largest;
}

// Each name here must have a branch in fixtureBytes, which throws for one it doesn't know.
std::vector<std::string> fixtureKinds() {
    return {"bmp24",
            "bmp8",
            "bmp4",
            "bmp1",
            "rle8",
            "rle4",
            "rle8-holes",
            "rle4-holes",
            "ico",
            "gif",
            "jpeg",
            "jpeg-noisy",
            "jpeg-progressive",
            "jpeg-gray",
            "jpeg-cmyk",
            "png",
            "png-alpha",
            "png-solid",
            "bmp-huge-header"};
}

QByteArray fixtureBytes(const std::string& kind, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("width and height must be positive");
    const std::map<std::string, int> bmpBits = {{"bmp8", 8}, {"bmp4", 4}, {"bmp1", 1}};
    if (kind == "bmp24")
        return bmpBytes(colourPattern(width, height), 24);
    if (bmpBits.count(kind)) {
        const int bits = bmpBits.at(kind);
        return bmpBytes(palettePattern(width, height, 1 << bits), bits);
    }
    if (kind == "rle8" || kind == "rle4" || kind == "rle8-holes" || kind == "rle4-holes") {
        // The fourth character gives the depth, and anything after it means the version with
        // holes: "rle4-holes" is 4 bits with index 0 skipped.
        const int bits = kind[3] == '8' ? 8 : 4;
        const bool holes = kind.size() > 4;
        const QImage indexed = holes ? holedPalettePattern(width, height, 1 << bits)
                                     : palettePattern(width, height, 1 << bits);
        return rleBytes(indexed, bits, holes);
    }
    if (kind == "ico")
        return icoBytes({{alphaPattern(16, 16), 32},
                         {alphaPattern(width, height), 32},
                         {palettePattern(48, 48, 256), 8}});
    if (kind == "gif") {
        const QImage first = palettePattern(width, height, 256);
        // The second frame is the first mirrored left to right, which makes the two easy to tell
        // apart; index 7 is transparent in both.
        return gifBytes({first, first.mirrored(true, false)}, 7);
    }
    if (kind == "jpeg")
        return jpegBytes(colourPattern(width, height), JpegKind::Baseline);
    if (kind == "jpeg-noisy")
        return jpegBytes(noisyPattern(width, height), JpegKind::Baseline, 90);
    if (kind == "jpeg-progressive")
        return jpegBytes(colourPattern(width, height), JpegKind::Progressive);
    if (kind == "jpeg-gray")
        return jpegBytes(colourPattern(width, height), JpegKind::Grayscale);
    if (kind == "jpeg-cmyk")
        return jpegBytes(colourPattern(width, height), JpegKind::Cmyk);
    if (kind == "png")
        return pngBytes(colourPattern(width, height));
    if (kind == "png-alpha")
        return pngBytes(alphaPattern(width, height));
    if (kind == "png-solid")
        return solidPngBytes(width, height, qRgb(40, 90, 160));
    if (kind == "bmp-huge-header")
        return hugeBmpHeaderBytes(width, height);
    throw std::invalid_argument("unknown kind " + kind);
}

} // namespace glimmer::test
