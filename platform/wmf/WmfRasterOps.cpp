/*
 * Translates numeric raster operation codes into Qt composition modes by plain lookup. Pen-style
 * codes and bitmap codes are numbered differently, so each kind has its own function.
 */
#include "platform/wmf/WmfRasterOps.h"

namespace glimmer {

WmfPaintMode paintModeOf(int rop2) {
    WmfPaintMode paint;
    switch (rop2) {
    // Modes 1 and 16 give black and white whatever the pen and the picture hold, so they fix the
    // colour and leave the mode alone.
    case 1:
        paint.colour = QColor(Qt::black);
        break;
    case 16:
        paint.colour = QColor(Qt::white);
        break;
    case 2:
        paint.mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case 3:
        paint.mode = QPainter::RasterOp_NotSourceAndDestination;
        break;
    case 4:
        paint.mode = QPainter::RasterOp_NotSource;
        break;
    case 5:
        paint.mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case 6:
        paint.mode = QPainter::RasterOp_NotDestination;
        break;
    case 7:
        paint.mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 8:
        paint.mode = QPainter::RasterOp_NotSourceOrNotDestination;
        break;
    case 9:
        paint.mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case 10:
        paint.mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case 12:
        paint.mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case 14:
        paint.mode = QPainter::RasterOp_SourceOrNotDestination;
        break;
    case 15:
        paint.mode = QPainter::RasterOp_SourceOrDestination;
        break;
    // Values without a case, such as 13, the plain copy, return a default WmfPaintMode.
    default:
        break;
    }
    return paint;
}

// Bits 16 to 23 of a code are its truth table: 0x88 has ones just where source and destination are
// both set, hence the AND mode. Codes without a case, 0x00CC0020 (source copy) among them, paint
// the source over.
QPainter::CompositionMode blitMode(std::uint32_t rop) {
    switch (rop) {
    case 0x00EE0086:
        return QPainter::RasterOp_SourceOrDestination;
    case 0x008800C6:
        return QPainter::RasterOp_SourceAndDestination;
    case 0x00660046:
        return QPainter::RasterOp_SourceXorDestination;
    case 0x00330008:
        return QPainter::RasterOp_NotSource;
    case 0x00440328:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x001100A6:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0x00BB0226:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Raster operations that use neither source nor destination colours of a bitmap.
bool usesNoSource(std::uint32_t rop) {
    // blitMode has no case for these and would answer SourceOver, so they have to be told apart
    // first.
    return rop == 0x00000042 || rop == 0x00FF0062 || rop == 0x00550009 || rop == 0x00F00021 ||
           rop == 0x005A0049;
}

} // namespace glimmer
