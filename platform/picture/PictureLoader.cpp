#include "platform/picture/PictureLoader.h"

#include "platform/failure/Failure.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/QtApplicationOnDemand.h"
#include "platform/picture/BitmapDecoder.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureHeader.h"
#include "platform/wmf/WmfPlayer.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace glimmer {
namespace {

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
// format that they are handed, so the decoded picture is the only copy. Failure 7 when the picture
// cannot be held: with overcommit an allocation above the physical memory may succeed and only fail
// when touched, so that is refused before trying.
QImage blankPicture(QSize size, QImage::Format format) {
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
    return image;
}

// Whether a picture that Qt would not size or read is one too large to hold (7, as the
// allocation of it would fail) rather than damaged (481).
bool claimsTooLarge(const QByteArray& bytes) {
    const QSize claimed = claimedPictureSize(bytes);
    if (!claimed.isValid())
        return false;
    return std::uint64_t(claimed.width()) * std::uint64_t(claimed.height()) * 4 > physicalMemory();
}

Failure invalidPicture(const QByteArray& bytes) {
    return Failure::of(claimsTooLarge(bytes) ? Failure::OutOfMemory : Failure::InvalidPicture);
}

// Every row is written, grey past a cut, so the blank picture needs no fill of its own.
QImage decodeJpeg(const QByteArray& bytes) {
    JpegDecoder decoder(bytes);
    const auto failed = [&] {
        return decoder.ranOutOfMemory() ? Failure::of(Failure::OutOfMemory) : invalidPicture(bytes);
    };
    if (!decoder.readHeader() || decoder.size().isEmpty())
        throw failed();
    QImage image = blankPicture(decoder.size(), QImage::Format_RGB32);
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
    QImage image;
    const QSize size = reader.size();
    const QImage::Format decoded = reader.imageFormat();
    if (size.isValid() && !size.isEmpty() && decoded != QImage::Format_Invalid)
        image = blankPicture(size, decoded);
    if (!reader.read(&image) || image.isNull())
        throw invalidPicture(bytes);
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

void releasePixels(void* pixels) {
    delete static_cast<std::vector<std::uint32_t>*>(pixels);
}

// The decoded words become the image's own, without a copy.
QImage toImage(Picture&& picture) {
    auto* pixels = new std::vector<std::uint32_t>(std::move(picture.pixels));
    QImage image(reinterpret_cast<uchar*>(pixels->data()), picture.width, picture.height,
                 qsizetype(picture.width) * 4,
                 picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, releasePixels,
                 pixels);
    if (image.isNull()) {
        releasePixels(pixels);
        throw Failure::of(Failure::OutOfMemory);
    }
    return image;
}

Picture toPicture(const QImage& decoded) {
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw Failure::of(Failure::OutOfMemory);
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.hasAlpha = image.hasAlphaChannel();
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.row(y), image.constScanLine(y), std::size_t(picture.width) * 4);
    return picture;
}

// Bitmaps and icons are ours to decode; a PNG inside an icon goes to the PNG reader.
QImage decodeWindowsBitmap(const std::string& file) {
    const auto png = [](std::span<const unsigned char> image) {
        return toPicture(decode(QByteArray::fromRawData(reinterpret_cast<const char*>(image.data()),
                                                        qsizetype(image.size())),
                                "png"));
    };
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    return toImage(decodeBitmap(std::span<const unsigned char>(data, file.size()), png));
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
        if (std::strcmp(format, "bmp") == 0 || std::strcmp(format, "ico") == 0)
            return decodeWindowsBitmap(file);
        return normalised(decode(bytes, format));
    } catch (const std::bad_alloc&) {
        throw Failure::of(Failure::OutOfMemory);
    }
}

} // namespace glimmer
