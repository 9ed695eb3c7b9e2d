#include "platform/picture/PictureLoader.h"

#include "platform/failure/Failure.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/QtApplicationOnDemand.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureHeader.h"
#include "platform/wmf/WmfPlayer.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace glimmer {
namespace {

unsigned little16(const QByteArray& bytes, qsizetype at) {
    return unsigned(static_cast<unsigned char>(bytes[at])) |
           unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// The stored depth of each icon image, from the icon directory (0 where it is cut off).
int iconDepth(const QByteArray& bytes, int index) {
    const qsizetype at = 6 + 16 * qsizetype(index) + 6;
    return at + 2 <= bytes.size() ? int(little16(bytes, at)) : 0;
}

// Qt gives an icon's first image; a desktop shows the 32 × 32 one. Among several of that
// size the deepest wins, and without one the largest (then the deepest).
int chooseIconImage(QImageReader& reader, const QByteArray& bytes) {
    const int count = reader.imageCount();
    int best = 0;
    qint64 bestScore = -1;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        const qint64 area = qint64(size.width()) * size.height();
        const bool standard = size == QSize(32, 32);
        const qint64 score = (standard ? qint64(1) << 60 : area << 8) + iconDepth(bytes, i);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void freeBlank(void* data) {
    std::free(data);
}

struct Mapping {
    void* data;
    std::size_t size;
};

void unmapBlank(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->data, mapping->size);
    delete mapping;
}

// Zeroed memory for the pixels and how to give it back. Large pictures get a mapping of
// their own, asking for huge pages: the first touch of a 6000 × 4000 photo's 96 MB in 4 KB
// pages costs as much as decoding it. calloc serves small ones.
std::pair<void*, QImageCleanupFunction> zeroedPixels(std::size_t size, void*& info) {
    constexpr std::size_t mappingFrom = std::size_t(4) << 20;
    if (size < mappingFrom) {
        void* data = std::calloc(size, 1);
        info = data;
        return {data, freeBlank};
    }
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return {nullptr, nullptr};
    ::madvise(data, size, MADV_HUGEPAGE);
    info = new Mapping{data, size};
    return {data, unmapBlank};
}

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

// A zeroed picture for the decoder to fill. Qt's readers keep an image of the right size and
// format that they are handed, so pixels a bitmap skips or lacks are ours, not left-over
// heap, and the decoded picture is the only copy. Failure 7 when the picture cannot be held: with
// overcommit an allocation above the physical memory may succeed and only fail when touched, so
// that is refused before trying.
QImage blankPicture(QSize size, QImage::Format format, bool mayLeavePixelsOut) {
    const auto bits = std::uint64_t(QImage::toPixelFormat(format).bitsPerPixel());
    const auto width = std::uint64_t(size.width());
    const auto height = std::uint64_t(size.height());
    const std::uint64_t bytesPerLine = (width * bits + 31) / 32 * 4;
    if (bytesPerLine > std::uint64_t(std::numeric_limits<qsizetype>::max()) / height ||
        bytesPerLine * height > physicalMemory())
        throw Failure::of(Failure::OutOfMemory);
    void* info = nullptr;
    const auto [data, release] = zeroedPixels(std::size_t(bytesPerLine * height), info);
    if (!data)
        throw Failure::of(Failure::OutOfMemory);
    QImage image(static_cast<uchar*>(data), size.width(), size.height(), qsizetype(bytesPerLine),
                 format, release, info);
    if (image.isNull()) {
        release(info);
        throw Failure::of(Failure::OutOfMemory);
    }
    // Zero is transparent black; pixels left out of an opaque picture are opaque black.
    if (mayLeavePixelsOut && format == QImage::Format_RGB32)
        image.fill(0xff000000u);
    return image;
}

// Qt's bitmap reader takes no side above this, however the file is made.
constexpr int largestBitmapSide = 16384;

// Whether a picture that Qt would not size or read is one too large to hold (7, as the
// allocation of it would fail) rather than damaged (481).
bool claimsTooLarge(const QByteArray& bytes, const char* format) {
    const QSize claimed = claimedPictureSize(bytes);
    if (!claimed.isValid())
        return false;
    if (std::strcmp(format, "bmp") == 0 &&
        (claimed.width() > largestBitmapSide || claimed.height() > largestBitmapSide))
        return true;
    return std::uint64_t(claimed.width()) * std::uint64_t(claimed.height()) * 4 > physicalMemory();
}

Failure invalidPicture(const QByteArray& bytes, const char* format) {
    return Failure::of(claimsTooLarge(bytes, format) ? Failure::OutOfMemory
                                                     : Failure::InvalidPicture);
}

// Every row is written, grey past a cut, so the blank picture needs no fill of its own.
QImage decodeJpeg(const QByteArray& bytes) {
    JpegDecoder decoder(bytes);
    const auto failed = [&] {
        return decoder.ranOutOfMemory() ? Failure::of(Failure::OutOfMemory)
                                        : invalidPicture(bytes, "jpeg");
    };
    if (!decoder.readHeader() || decoder.size().isEmpty())
        throw failed();
    QImage image = blankPicture(decoder.size(), QImage::Format_RGB32, false);
    if (!decoder.decodeInto(image))
        throw failed();
    return image;
}

QImage decode(const QByteArray& bytes, const char* format) {
    // Qt refuses pictures above 128 MB by default (a 5800 × 5800 photo). The memory check
    // is ours, in blankPicture, so the limit is switched off.
    QImageReader::setAllocationLimit(0);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw Failure::of(Failure::InvalidPicture);
    // After a jump the icon reader no longer answers canRead, so that is asked first.
    if (std::strcmp(format, "ico") == 0)
        reader.jumpToImage(chooseIconImage(reader, bytes));
    QImage image;
    const QSize size = reader.size();
    const QImage::Format decoded = reader.imageFormat();
    if (size.isValid() && !size.isEmpty() && decoded != QImage::Format_Invalid) {
        // Only bitmaps leave pixels out; the other decoders write all of them or fail, so a
        // large photo is not filled twice.
        image = blankPicture(size, decoded, std::strcmp(format, "bmp") == 0);
    }
    if (!reader.read(&image) || image.isNull())
        throw invalidPicture(bytes, format);
    return image;
}

// Callers get one of two formats, so they can work on rows without asking.
QImage normalised(QImage image) {
    const QImage::Format wanted =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != wanted) {
        image.convertTo(wanted);
        if (image.isNull())
            throw Failure::of(Failure::OutOfMemory);
    }
    return image;
}

} // namespace

QImage loadPicture(const std::string& path) {
    if (path.empty())
        return {};
    try {
        const std::string file = readFileBytes(path);
        // No copy: the buffer lives until the picture is decoded.
        const QByteArray bytes = QByteArray::fromRawData(file.data(), qsizetype(file.size()));
        if (looksLikeMetafile(bytes)) {
            // Metafile text needs fonts, and fonts need an application.
            ensureQtApplication();
            return normalised(playMetafile(bytes));
        }
        const char* format = pictureFormat(bytes);
        if (!format)
            throw Failure::of(Failure::InvalidPicture);
        if (std::strcmp(format, "jpeg") == 0)
            return decodeJpeg(bytes);
        return normalised(decode(bytes, format));
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
}

} // namespace glimmer
