/*
 * Carries out the metafile records that fill a rectangle or paint a packed bitmap. drawDib hands
 * operations without a source to patBlt; otherwise it decodes the bitmap, brings the source
 * rectangle into the image's top-down coordinates, mirrors both where needed and draws only the
 * part inside the picture. While the canvas is measuring, both note their bounds and paint
 * nothing. Painting is charged to the canvas's budget first, and the composition mode is put back
 * to SourceOver afterwards.
 */
#include "platform/wmf/WmfBlits.h"

#include "platform/bitmap/BitmapDecoder.h"
#include "platform/bitmap/LittleEndian.h"
#include "platform/wmf/WmfGeometry.h"
#include "platform/wmf/WmfRasterOps.h"

namespace glimmer {

QImage packedBitmap(const unsigned char* data, std::size_t size, int colorUsage) {
    Picture picture =
        decodePackedBitmap(std::span<const unsigned char>(data, size),
                           colorUsage == 1 ? PaletteEntries::Indices : PaletteEntries::Colours);
    if (picture.isNull())
        return {};
    // This QImage only borrows the words of the local picture; copy() gives the result pixels of
    // its own before the picture goes away.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, qsizetype(picture.width) * 4, QImage::Format_RGB32)
        .copy();
}

void patBlt(WmfCanvas& canvas, const WmfDevice& device, QRectF logical, std::uint32_t rop) {
    canvas.markDrawn();
    const QRectF target = device.transform().mapRect(logical.normalized());
    if (canvas.measuring()) {
        canvas.noteBounds(target);
        return;
    }
    if (!finite(target))
        return;
    const QRectF visible = target.intersected(device.pictureRect());
    if (visible.isEmpty() || !canvas.spend(visible))
        return;
    QPainter& painter = canvas.painter();
    switch (rop) {
    case 0x00000042:
        painter.fillRect(visible, Qt::black);
        break;
    case 0x00FF0062:
        painter.fillRect(visible, Qt::white);
        break;
    case 0x00550009:
        // This mode inverts what is already there and ignores the brush's colour, so black is as
        // good as any.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(visible, Qt::black);
        break;
    case 0x005A0049:
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(visible, canvas.deviceBrush());
        break;
    default:
        if (canvas.deviceBrush().style() != Qt::NoBrush)
            painter.fillRect(visible, canvas.deviceBrush());
        break;
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void drawDib(WmfCanvas& canvas, const WmfDevice& device, const WmfRecord& r, std::size_t dibOffset,
             int colorUsage, QRectF dest, QRectF source, std::uint32_t rop) {
    if (usesNoSource(rop)) {
        patBlt(canvas, device, dest, rop);
        return;
    }
    // The header's size and the top byte of its height, read below, lie within these 12 bytes.
    if (r.size() < dibOffset + 12)
        throw WmfDamage{};
    const std::size_t dibSize = r.size() - dibOffset;
    const unsigned char* dibBytes = r.bytes(dibOffset, dibSize);
    const QTransform t = device.transform();
    const QPointF p0 = t.map(dest.topLeft()), p1 = t.map(dest.bottomRight());
    canvas.markDrawn();
    if (canvas.measuring()) {
        canvas.noteBounds(QRectF(p0, p1));
        return;
    }
    // A spent budget paints nothing more: skip the decoding, the costly part.
    if (canvas.budgetSpent())
        return;
    QImage dib = packedBitmap(dibBytes, dibSize, colorUsage);
    const QRectF target = QRectF(p0, p1).normalized();
    if (dib.isNull() || !finite(target) || target.isEmpty())
        return;
    const bool coreHeader = le32(dibBytes) == 12;
    // Byte 11 is the top byte of the 32-bit height, so its high bit is the sign, and a negative
    // height means top row first. The 12-byte header has no signed height.
    const bool bottomUp = coreHeader || (dibBytes[11] & 0x80) == 0;
    QRectF src = source.normalized();
    // Source rows count from the bottom here: in an image 100 high, rows 10 to 30 become 70 to 90
    // from the top.
    if (bottomUp)
        src.moveTop(dib.height() - src.bottom());
    // Two reversals cancel out, so the image is mirrored only when exactly one of the rectangles
    // runs backwards.
    const bool mirrorX = (p1.x() < p0.x()) != (source.width() < 0);
    const bool mirrorY = (p1.y() < p0.y()) != (source.height() < 0);
    if (mirrorX || mirrorY) {
        dib = dib.mirrored(mirrorX, mirrorY);
        if (mirrorX)
            src.moveLeft(dib.width() - src.right());
        if (mirrorY)
            src.moveTop(dib.height() - src.bottom());
    }
    const QRectF visible = target.intersected(device.pictureRect());
    if (visible.isEmpty() || src.isEmpty() || !canvas.spend(visible))
        return;
    const double fx = src.width() / target.width(), fy = src.height() / target.height();
    // The visible part taken back to source pixels: if 50 source pixels fill a target 200 wide,
    // the factor is 0.25, and a target cut 40 pixels from its left starts 10 pixels into the
    // source.
    const QRectF part(src.left() + (visible.left() - target.left()) * fx,
                      src.top() + (visible.top() - target.top()) * fy, visible.width() * fx,
                      visible.height() * fy);
    QPainter& painter = canvas.painter();
    painter.setCompositionMode(blitMode(rop));
    painter.drawImage(visible, dib, part);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace glimmer
