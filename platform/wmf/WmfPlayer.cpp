#include "platform/wmf/WmfPlayer.h"

#include "platform/bitmap/LittleEndian.h"
#include "platform/bitmap/MetafileHeader.h"
#include "platform/failure/Failure.h"
#include "platform/wmf/WmfPlayback.h"
#include "platform/wmf/WmfRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace glimmer {

namespace {

// The largest picture we make: as many pixels as 256 MiB of 32-bit colour holds.
constexpr long long maxPicturePixels = 64LL * 1024 * 1024;
// The loader's bitmap limit, so that a metafile picture is no larger than a bitmap can be.
constexpr int maxPictureSide = 16384;

// Reads past the end give 0; each reader checks the size it needs first.
std::span<const unsigned char> bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const unsigned char*>(b.constData()), std::size_t(b.size())};
}
std::uint32_t le16(const QByteArray& b, std::size_t at) {
    return LittleEndianBytes(bytesOf(b)).u16(at);
}
std::uint32_t le32(const QByteArray& b, std::size_t at) {
    return LittleEndianBytes(bytesOf(b)).u32(at);
}

[[noreturn]] void invalid() {
    throw Failure::of(Failure::InvalidPicture);
}

// Plays every record from the first after the header; damage ends the playing, and is a
// failure only while nothing has been drawn.
void playRecords(const QByteArray& bytes, std::size_t start, WmfPlayback& playback) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    std::size_t pos = start;
    while (pos < size) {
        bool damaged = false;
        if (size - pos < 6) {
            damaged = true;
        } else {
            // The length counts 16-bit words, including the 3 that hold length and function: 5
            // means 10 bytes, 4 of them parameters. Less than 3 would make the subtraction below
            // wrap, and 0 would never advance.
            const std::uint64_t words = le32(bytes, pos);
            const std::uint16_t function = std::uint16_t(le16(bytes, pos + 4));
            if (words < 3 || words > (size - pos) / 2) {
                damaged = true;
            } else if (function == 0) {
                // Function 0 ends the file properly, even when nothing has been drawn.
                return;
            } else {
                try {
                    playback.play(WmfRecord(function, data + pos + 6, std::size_t(words) * 2 - 6));
                } catch (const WmfDamage&) {
                    damaged = true;
                }
                pos += std::size_t(words) * 2;
            }
        }
        if (damaged) {
            if (!playback.hasDrawn())
                invalid();
            return;
        }
    }
}

QSize checkedSize(double width, double height) {
    // Written as negations so that NaN is refused too; below 0.5 a side would round to 0.
    if (!(width >= 0.5) || !(height >= 0.5))
        invalid();
    // The sides are tested first, so the product stays small. 8192 by 8192 is exactly the pixel
    // limit; 16384 by 16384 passes the side test but has too many pixels.
    if (width > maxPictureSide || height > maxPictureSide ||
        std::llround(width) * std::llround(height) > maxPicturePixels)
        throw Failure::of(Failure::OutOfMemory);
    return QSize(int(std::lround(width)), int(std::lround(height)));
}

} // namespace

QImage playMetafile(const QByteArray& bytes) {
    std::size_t start = 0;
    WmfFrame frame;
    QSize size;
    const bool placeable = isPlaceableMetafile(bytesOf(bytes));
    if (placeable) {
        // The checksum is not held against the file: writers that leave it 0 are common.
        const int left = std::int16_t(le16(bytes, 6)), top = std::int16_t(le16(bytes, 8));
        const int right = std::int16_t(le16(bytes, 10)), bottom = std::int16_t(le16(bytes, 12));
        const int unitsPerInch = int(le16(bytes, 14));
        if (unitsPerInch == 0 || right == left || bottom == top ||
            !metafileHeaderAt(bytesOf(bytes), placeableHeaderSize))
            invalid();
        const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
        const int boxWidth = std::abs(right - left), boxHeight = std::abs(bottom - top);
        size = checkedSize(boxWidth * 96.0 / unitsPerInch, boxHeight * 96.0 / unitsPerInch);
        frame.windowOrigin = box.topLeft();
        frame.windowExtent = QSize(boxWidth, boxHeight);
        start = placeableHeaderSize + metafileHeaderSize;
    } else {
        if (!metafileHeaderAt(bytesOf(bytes), 0))
            invalid();
        start = metafileHeaderSize;
        WmfPlayback measure;
        playRecords(bytes, start, measure);
        if (const std::optional<QSize> extent = measure.firstWindowExtent()) {
            size = checkedSize(std::abs(extent->width()), std::abs(extent->height()));
            frame.windowExtent = size;
        } else {
            if (!measure.hasDrawn())
                invalid();
            const QRectF drawn = measure.drawnBounds();
            const double left = std::floor(drawn.left()), top = std::floor(drawn.top());
            // The window's origin is a whole number of logical units: a drawing out beyond
            // them has no place in one.
            const double most = std::numeric_limits<int>::max();
            if (!(std::abs(left) <= most) || !(std::abs(top) <= most))
                invalid();
            size = checkedSize(std::max(1.0, std::ceil(drawn.right()) - left),
                               std::max(1.0, std::ceil(drawn.bottom()) - top));
            frame.windowOrigin = QPoint(int(left), int(top));
            frame.windowExtent = size;
        }
    }
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw Failure::of(Failure::OutOfMemory);
    picture.fill(Qt::white);
    {
        WmfPlayback playback(picture, frame);
        playRecords(bytes, start, playback);
    }
    return picture;
}

} // namespace glimmer
