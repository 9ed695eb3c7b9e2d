#include "platform/picture/QtPictureHelpers.h"

#include "platform/failure/Failure.h"
#include "platform/messages/QtApplicationOnDemand.h"
#include "platform/picture/PictureImage.h"
#include "platform/wmf/WmfPlayer.h"

#include <QBuffer>
#include <QImageReader>

namespace glimmer {
namespace {

QByteArray wrapped(PictureBytes bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   qsizetype(bytes.size()));
}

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

Picture playMetafileWithQt(PictureBytes bytes) {
    // Metafile text needs fonts, and fonts need an application.
    ensureQtApplication();
    return pictureOf(playMetafile(wrapped(bytes)));
}

Picture decodeBitmapWithQt(PictureBytes bytes) {
    // The loader checks the size first; Qt's own limit of 128 MB would refuse a 5800 × 5800
    // picture.
    QImageReader::setAllocationLimit(0);
    const QByteArray data = wrapped(bytes);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const bool icon = bytes.size() >= 2 && bytes[0] == 0;
    QImageReader reader(&buffer, icon ? "ico" : "bmp");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw Failure::of(Failure::InvalidPicture);
    // After a jump the icon reader no longer answers canRead, so that is asked first.
    if (icon)
        reader.jumpToImage(chooseIconImage(reader, data));
    QImage image;
    // Pixels a bitmap leaves out are palette entry 0, or opaque black without a palette:
    // an image handed to the reader keeps what the reader does not write.
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid) {
        image = QImage(size, format);
        if (image.isNull())
            throw Failure::of(Failure::OutOfMemory);
        image.fill(format == QImage::Format_RGB32 ? 0xff000000u : 0u);
    }
    if (!reader.read(&image) || image.isNull())
        throw Failure::of(Failure::InvalidPicture);
    return pictureOf(image);
}

} // namespace

PictureHelpers qtPictureHelpers() {
    PictureHelpers helpers;
    helpers.playMetafile = playMetafileWithQt;
    helpers.decodeBitmap = decodeBitmapWithQt;
    return helpers;
}

} // namespace glimmer
