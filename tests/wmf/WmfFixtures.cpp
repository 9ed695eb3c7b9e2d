/*
 * Builds metafile bytes in memory. Each drawing helper lays out its parameters as little-endian
 * words and goes through record() or rawRecord() to sizedRecord(), which appends to one shared
 * buffer and updates the count, the largest size and the end flag. plain() and placeable() then
 * put headers before a copy of that buffer, so a builder can be extended and output again.
 * packedDib() makes the bitmap bytes that stretchDib() embeds.
 */
#include "tests/wmf/WmfFixtures.h"

#include <algorithm>

namespace glimmer::test {

namespace {

// Keeps the low 16 bits, low byte first, so negative coordinates come out in two's complement: -2
// becomes FE FF.
void putWord(QByteArray& out, int value) {
    const auto w = static_cast<std::uint16_t>(value);
    out.append(char(w & 0xFF));
    out.append(char(w >> 8));
}

void putDword(QByteArray& out, std::uint32_t value) {
    putWord(out, int(value & 0xFFFF));
    putWord(out, int(value >> 16));
}

QByteArray header(const QByteArray& records, std::uint32_t largest) {
    QByteArray out;
    putWord(out, 1);      // in memory
    putWord(out, 9);      // header words
    putWord(out, 0x0300); // version
    // The file size counts 16-bit words and includes this 18-byte header: a lone 6-byte end record
    // gives (18 + 6) / 2 = 12.
    putDword(out, std::uint32_t((18 + records.size()) / 2));
    putWord(out, 16);       // objects
    putDword(out, largest); // largest record in words
    putWord(out, 0);
    return out + records;
}

} // namespace

std::vector<int> colourWords(QColor colour) {
    // Red sits in the low byte and green in the high byte of the first word: (255, 128, 0) gives
    // 0x80FF, 0.
    return {colour.red() | (colour.green() << 8), colour.blue()};
}

WmfBuilder& WmfBuilder::record(std::uint16_t function, std::initializer_list<int> words) {
    return record(function, std::vector<int>(words));
}

WmfBuilder& WmfBuilder::record(std::uint16_t function, const std::vector<int>& words) {
    QByteArray params;
    for (int w : words)
        putWord(params, w);
    return rawRecord(function, params);
}

WmfBuilder& WmfBuilder::rawRecord(std::uint16_t function, const QByteArray& params) {
    QByteArray padded = params;
    if (padded.size() % 2)
        padded.append('\0');
    // The size includes its own two words and the function word, so 5 parameter bytes are padded
    // to 6 and give 3 + 3 = 6.
    return sizedRecord(std::uint32_t(3 + padded.size() / 2), function, padded);
}

WmfBuilder& WmfBuilder::sizedRecord(std::uint32_t sizeInWords, std::uint16_t function,
                                    const QByteArray& params) {
    putDword(records_, sizeInWords);
    putWord(records_, function);
    records_ += params;
    ++count_;
    // The claimed size is used here, even when it differs from the bytes appended.
    largest_ = std::max(largest_, sizeInWords);
    if (function == 0)
        ended_ = true;
    return *this;
}

WmfBuilder& WmfBuilder::pen(int style, int width, QColor colour) {
    // The width is stored as a point, whose second coordinate is the 0.
    std::vector<int> words{style, width, 0};
    for (int w : colourWords(colour))
        words.push_back(w);
    return record(0x02FA, words);
}

WmfBuilder& WmfBuilder::brush(int style, QColor colour, int hatch) {
    std::vector<int> words{style};
    for (int w : colourWords(colour))
        words.push_back(w);
    words.push_back(hatch);
    return record(0x02FC, words);
}

WmfBuilder& WmfBuilder::font(int height, const char* face, int escapement) {
    QByteArray params;
    for (int w : {height, 0, escapement, escapement, 400})
        putWord(params, w);
    params.append(QByteArray(8, '\0'));
    QByteArray name(face);
    // The face name field has a fixed length, so a short name is filled with zeros and a long one
    // cut.
    name.resize(32, '\0');
    return rawRecord(0x02FB, params + name);
}

WmfBuilder& WmfBuilder::textOut(int x, int y, const QByteArray& text) {
    QByteArray params;
    // The length is taken before padding: "abc" stores 3, then takes four bytes so that y starts
    // on a word boundary.
    putWord(params, int(text.size()));
    params += text;
    if (params.size() % 2)
        params.append('\0');
    putWord(params, y);
    putWord(params, x);
    return rawRecord(0x0521, params);
}

WmfBuilder& WmfBuilder::extTextOut(int x, int y, const QByteArray& text, int options, QRect box,
                                   const std::vector<int>& dx) {
    QByteArray params;
    for (int w : {y, x, int(text.size()), options})
        putWord(params, w);
    // The rectangle is present only when one of these option bits is set; otherwise the text
    // follows the options directly.
    if (options & 0x0006) {
        // QRect's right() and bottom() are inclusive, so 1 is added: left 10 with width 30 gives
        // right() 39 and stores 40.
        for (int w : {box.left(), box.top(), box.right() + 1, box.bottom() + 1})
            putWord(params, w);
    }
    params += text;
    if (params.size() % 2)
        params.append('\0');
    for (int d : dx)
        putWord(params, d);
    return rawRecord(0x0A32, params);
}

WmfBuilder& WmfBuilder::stretchDib(QRect dest, QRect source, const QByteArray& dib,
                                   std::uint32_t rop) {
    QByteArray params;
    putDword(params, rop);
    // Both rectangles go in backwards, height, width, top, left, with the source before the
    // destination.
    for (int w : {0, source.height(), source.width(), source.top(), source.left(), dest.height(),
                  dest.width(), dest.top(), dest.left()})
        putWord(params, w);
    return rawRecord(0x0F43, params + dib);
}

QByteArray WmfBuilder::plain() const {
    QByteArray records = records_;
    if (!ended_) {
        putDword(records, 3);
        putWord(records, 0);
    }
    // An end record added here bypasses largest_, so its 3 words are the minimum.
    return header(records, std::max<std::uint32_t>(largest_, 3));
}

QByteArray WmfBuilder::placeable(QRect box, int unitsPerInch) const {
    QByteArray out;
    putDword(out, 0x9AC6CDD7);
    putWord(out, 0);
    for (int w : {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()})
        putWord(out, w);
    putWord(out, unitsPerInch);
    putDword(out, 0);
    std::uint16_t sum = 0;
    // The checksum is the XOR of the ten words before it. The unsigned casts stop bytes above 0x7F
    // from sign-extending into the high byte.
    for (int i = 0; i < 20; i += 2)
        sum ^= std::uint16_t(std::uint8_t(out[i]) | (std::uint8_t(out[i + 1]) << 8));
    putWord(out, sum);
    return out + plain();
}

QByteArray packedDib(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rows are rounded up to a multiple of 4 bytes: 2 pixels take 6 bytes and are stored in 8.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray out;
    putDword(out, 40);
    putDword(out, std::uint32_t(rgb.width()));
    putDword(out, std::uint32_t(rgb.height()));
    putWord(out, 1);
    putWord(out, 24);
    putDword(out, 0);
    putDword(out, std::uint32_t(stride * rgb.height()));
    for (int i = 0; i < 4; ++i)
        putDword(out, 0);
    // A positive height means the bottom row comes first. Each pixel is swapped from RGB to BGR,
    // and the row's padding stays zero.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        out += row;
    }
    return out;
}

} // namespace glimmer::test
