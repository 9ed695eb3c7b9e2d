#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace glimmer::test {

// Builds metafiles record by record, for tests, fuzz seeds and benchmarks. Parameters are
// 16-bit words in file order; helpers cover the records the tests use most.
class WmfBuilder {
public:
    WmfBuilder& record(std::uint16_t function, std::initializer_list<int> words);
    WmfBuilder& record(std::uint16_t function, const std::vector<int>& words);
    WmfBuilder& rawRecord(std::uint16_t function, const QByteArray& params);
    // A record whose size field is given as is, for damaged files.
    WmfBuilder& sizedRecord(std::uint32_t sizeInWords, std::uint16_t function,
                            const QByteArray& params);

    WmfBuilder& windowOrg(int x, int y) { return record(0x020B, {y, x}); }
    WmfBuilder& windowExt(int w, int h) { return record(0x020C, {h, w}); }
    WmfBuilder& pen(int style, int width, QColor colour);
    WmfBuilder& brush(int style, QColor colour, int hatch = 0);
    WmfBuilder& font(int height, const char* face = "DejaVu Sans", int escapement = 0);
    WmfBuilder& select(int index) { return record(0x012D, {index}); }
    WmfBuilder& rectangle(int left, int top, int right, int bottom) {
        return record(0x041B, {bottom, right, top, left});
    }
    WmfBuilder& textOut(int x, int y, const QByteArray& text);
    WmfBuilder& extTextOut(int x, int y, const QByteArray& text, int options = 0, QRect box = {},
                           const std::vector<int>& dx = {});
    WmfBuilder& stretchDib(QRect dest, QRect source, const QByteArray& dib,
                           std::uint32_t rop = 0x00CC0020);
    WmfBuilder& eof() { return record(0x0000, {}); }

    // The records behind a plain header (an EOF record is added unless one is there).
    QByteArray plain() const;
    // The same behind a placeable header with this bounding box.
    QByteArray placeable(QRect box, int unitsPerInch) const;
    int recordCount() const { return count_; }

private:
    QByteArray records_;
    int count_ = 0;
    std::uint32_t largest_ = 0;
    bool ended_ = false;
};

// Words of a colour reference.
std::vector<int> colourWords(QColor colour);
// A packed bottom-up 24-bit bitmap (info header, no colour table) of the image.
QByteArray packedDib(const QImage& image);

} // namespace glimmer::test
