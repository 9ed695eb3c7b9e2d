#pragma once

#include "platform/wmf/WmfCanvas.h"
#include "platform/wmf/WmfDevice.h"
#include "platform/wmf/WmfRecord.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <unordered_map>

namespace glimmer {

// The record functions we play.
enum : std::uint16_t {
    SetBkColor = 0x0201,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    ScaleWindowExt = 0x0410,
    OffsetViewportOrg = 0x0211,
    ScaleViewportExt = 0x0412,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Arc = 0x0817,
    Ellipse = 0x0418,
    Pie = 0x081A,
    Rectangle = 0x041B,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    SaveDC = 0x001E,
    SetPixel = 0x041F,
    TextOut = 0x0521,
    Polygon = 0x0324,
    Polyline = 0x0325,
    RestoreDC = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    Chord = 0x0830,
    ExtTextOut = 0x0A32,
    SetDIBitsToDevice = 0x0D33,
    PolyPolygon = 0x0538,
    DIBBitBlt = 0x0940,
    DIBStretchBlt = 0x0B41,
    DIBCreatePatternBrush = 0x0142,
    StretchDIB = 0x0F43,
    DeleteObject = 0x01F0,
    CreatePalette = 0x00F7,
    CreatePatternBrush = 0x01F9,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreateRegion = 0x06FF,
};

// What a record's handler works on: the device state and the drawing.
struct WmfContext {
    WmfDevice& device;
    WmfCanvas& canvas;
    // Pattern brushes stay in the object table: their pixels are counted over the whole file.
    long long& patternPixels;
};

// Plays one record; throws WmfDamage when its parameters do not hold what it needs.
using WmfHandler = void (*)(WmfContext&, const WmfRecord&);
using WmfHandlerTable = std::unordered_map<std::uint16_t, WmfHandler>;

// The handler of every record function we play; the others (escapes, palettes, regions and
// records we do not know) are stepped over.
const WmfHandlerTable& wmfRecordHandlers();
// The two halves of the table: records that change the device state, records that draw.
void addStateRecordHandlers(WmfHandlerTable& table);
void addDrawingRecordHandlers(WmfHandlerTable& table);

// A COLORREF from the given word on.
inline QColor colorRef(const WmfRecord& r, std::size_t index) {
    const unsigned char* p = r.bytes(index * 2, 4);
    return QColor(p[0], p[1], p[2]);
}
// A point stored y first.
inline QPointF point(const WmfRecord& r, std::size_t yIndex, std::size_t xIndex) {
    return QPointF(r.sword(xIndex), r.sword(yIndex));
}
// A rectangle stored bottom, right, top, left from the given word on.
inline QRectF rect(const WmfRecord& r, std::size_t first) {
    const int bottom = r.sword(first), right = r.sword(first + 1);
    const int top = r.sword(first + 2), left = r.sword(first + 3);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace glimmer
