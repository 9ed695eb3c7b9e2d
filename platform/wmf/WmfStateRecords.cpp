/*
 * Plays the metafile records that change settings rather than paint. Handlers read their
 * parameters and store them in the current device state, or hand them to the device to clip, save,
 * restore or manage objects. addStateRecordHandlers enters them in the table under their function
 * numbers. Coordinates are stored y before x. A record that is too short throws WmfDamage while it
 * is being read, before its handler has changed anything.
 */
#include "platform/wmf/WmfRecordHandlers.h"

#include "platform/wmf/WmfBlits.h"

#include <QString>
#include <algorithm>
#include <cstring>

// Records that change the device state: modes and colours, the mapping, clipping, saved
// states and the object table.
namespace glimmer {
namespace {

// Pattern brushes stay in the object table: their pixels are counted over the whole file.
constexpr long long maxPatternPixels = 64LL * 1024 * 1024;

void onSetBkColor(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.bkColor = colorRef(r, 0);
}

void onSetBkMode(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    // 2 is OPAQUE; any other value counts as transparent.
    s.bkOpaque = r.word(0) == 2;
}

void onSetMapMode(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    // The state holds just 1 to 8: a mode of 0 becomes 1, and 9 becomes 8.
    s.mapMode = std::clamp<int>(r.word(0), 1, 8);
}

void onSetRop2(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.rop2 = std::clamp<int>(r.word(0), 1, 16);
}

void onSetPolyFillMode(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    // 2 is WINDING; any other value selects the alternate fill.
    s.winding = r.word(0) == 2;
}

void onSetTextColor(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.textColor = colorRef(r, 0);
}

void onSetTextAlign(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.textAlign = r.word(0);
}

void onSetWindowOrg(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.windowOrigin = QPoint(r.sword(1), r.sword(0));
}

void onSetWindowExt(WmfContext& c, const WmfRecord& r) {
    c.device.setWindowExtent(QSize(r.sword(1), r.sword(0)));
}

void onSetViewportOrg(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.viewportOrigin = QPoint(r.sword(1), r.sword(0));
}

void onSetViewportExt(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    const QSize extent(r.sword(1), r.sword(0));
    // A zero in either direction would flatten the mapping, so such an extent is ignored and the
    // former one stays.
    if (extent.width() != 0 && extent.height() != 0)
        s.viewportExtent = extent;
}

// Serves both offset records; the function number picks the origin to move. An offset that would
// take a coordinate past half the int range is dropped whole, so x and y move together or not at
// all.
void onOffsetWindowOrg(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    QPoint& origin = r.function() == OffsetWindowOrg ? s.windowOrigin : s.viewportOrigin;
    const long long x = origin.x() + r.sword(1), y = origin.y() + r.sword(0);
    if (std::abs(x) <= INT32_MAX / 2 && std::abs(y) <= INT32_MAX / 2)
        origin = QPoint(int(x), int(y));
}

// Serves both scale records in the same way. Each side is multiplied before it is divided, in 64
// bits, so 1000 scaled by 1/3 gives 333 and not 0.
void onScaleWindowExt(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    QSize& extent = r.function() == ScaleWindowExt ? s.windowExtent : s.viewportExtent;
    const int yDenom = r.sword(0), yNum = r.sword(1), xDenom = r.sword(2), xNum = r.sword(3);
    if (xDenom == 0 || yDenom == 0)
        return;
    const long long w = static_cast<long long>(extent.width()) * xNum / xDenom;
    const long long h = static_cast<long long>(extent.height()) * yNum / yDenom;
    // A side that rounds to zero, such as 3 scaled by 1/4, or grows too large leaves the extent
    // unchanged.
    if (w == 0 || h == 0 || std::abs(w) > INT32_MAX / 2 || std::abs(h) > INT32_MAX / 2)
        return;
    extent = QSize(int(w), int(h));
}

void onMoveTo(WmfContext& c, const WmfRecord& r) {
    WmfDeviceState& s = c.device.state();
    s.position = point(r, 0, 1);
}

void onExcludeClipRect(WmfContext& c, const WmfRecord& r) {
    c.device.clipRect(rect(r, 0), false);
}

void onIntersectClipRect(WmfContext& c, const WmfRecord& r) {
    c.device.clipRect(rect(r, 0), true);
}

void onSaveDC(WmfContext& c, const WmfRecord&) {
    c.device.save();
}

void onRestoreDC(WmfContext& c, const WmfRecord& r) {
    // Read as signed, because RestoreDC takes negative numbers as steps back from the current
    // state.
    c.device.restore(r.sword(0));
}

void onSelectObject(WmfContext& c, const WmfRecord& r) {
    c.device.selectObject(r.word(0));
}

void onDeleteObject(WmfContext& c, const WmfRecord& r) {
    c.device.deleteObject(r.word(0));
}

void onCreatePenIndirect(WmfContext& c, const WmfRecord& r) {
    WmfPen pen;
    pen.style = r.word(0);
    pen.width = r.sword(1);
    // The pen's width is a point; its y half, word 2, is skipped, so the colour starts at word 3.
    pen.color = colorRef(r, 3);
    c.device.createObject(pen);
}

void onCreateBrushIndirect(WmfContext& c, const WmfRecord& r) {
    WmfBrush brush;
    brush.style = r.word(0);
    brush.color = colorRef(r, 1);
    brush.hatch = r.word(3);
    c.device.createObject(brush);
}

void onCreateFontIndirect(WmfContext& c, const WmfRecord& r) {
    WmfFont font;
    font.height = r.sword(0);
    font.escapement = r.sword(2);
    font.weight = r.sword(4);
    // Height, width, escapement, orientation and weight fill the first 10 bytes. Three of these
    // eight are used, but asking for all of them proves that the record has at least 18 bytes, so
    // the subtraction below cannot wrap.
    const unsigned char* flags = r.bytes(10, 8);
    font.italic = flags[0] != 0;
    font.underline = flags[1] != 0;
    font.strikeOut = flags[2] != 0;
    // The name may be cut short by the end of the record: 30 bytes leave 12 for it. It may also
    // fill its field without a closing zero, hence strnlen.
    const std::size_t nameBytes = std::min<std::size_t>(32, r.size() - 18);
    const char* name = reinterpret_cast<const char*>(r.bytes(18, nameBytes));
    font.face = QString::fromLatin1(name, qsizetype(strnlen(name, nameBytes)));
    c.device.createObject(font);
}

void onDIBCreatePatternBrush(WmfContext& c, const WmfRecord& r) {
    const int style = r.word(0);
    const int usage = r.word(1);
    WmfBrush brush;
    brush.style = 3;
    brush.color = Qt::black;
    // The older pattern form (style 3) carries its bitmap the same way, always with
    // colours in its table.
    if (r.size() > 4 && !c.canvas.measuring())
        brush.pattern =
            packedBitmap(r.bytes(4, r.size() - 4), r.size() - 4, style == 3 ? 0 : usage);
    // A null pattern adds nothing. The count is taken after decoding and is not lowered here when
    // a brush is dropped: one pattern of 8192 x 8192 just fits the limit, and any pattern after it
    // is discarded.
    c.patternPixels += static_cast<long long>(brush.pattern.width()) * brush.pattern.height();
    if (c.patternPixels > maxPatternPixels)
        brush.pattern = QImage();
    // Without a pattern, also while measuring, the brush becomes a solid one in the black set
    // above. It is still created, so that it takes its slot.
    if (brush.pattern.isNull())
        brush.style = 0;
    c.device.createObject(brush);
}

// Palettes, pattern brushes of device bitmaps and regions take a slot that we do not use.
void onCreateSlotOnly(WmfContext& c, const WmfRecord&) {
    // Later records name objects by slot number. Without this placeholder the next object would
    // land in the wrong slot, and selections after it would pick the wrong one.
    c.device.createObject(WmfOtherObject{});
}

} // namespace

// Fills in this half of the table. The offset and scale handlers are entered twice, as they tell
// their records apart by function number.
void addStateRecordHandlers(WmfHandlerTable& table) {
    table[SetBkColor] = onSetBkColor;
    table[SetBkMode] = onSetBkMode;
    table[SetMapMode] = onSetMapMode;
    table[SetRop2] = onSetRop2;
    table[SetPolyFillMode] = onSetPolyFillMode;
    table[SetTextColor] = onSetTextColor;
    table[SetTextAlign] = onSetTextAlign;
    table[SetWindowOrg] = onSetWindowOrg;
    table[SetWindowExt] = onSetWindowExt;
    table[SetViewportOrg] = onSetViewportOrg;
    table[SetViewportExt] = onSetViewportExt;
    table[OffsetWindowOrg] = onOffsetWindowOrg;
    table[OffsetViewportOrg] = onOffsetWindowOrg;
    table[ScaleWindowExt] = onScaleWindowExt;
    table[ScaleViewportExt] = onScaleWindowExt;
    table[MoveTo] = onMoveTo;
    table[ExcludeClipRect] = onExcludeClipRect;
    table[IntersectClipRect] = onIntersectClipRect;
    table[SaveDC] = onSaveDC;
    table[RestoreDC] = onRestoreDC;
    table[SelectObject] = onSelectObject;
    table[DeleteObject] = onDeleteObject;
    table[CreatePenIndirect] = onCreatePenIndirect;
    table[CreateBrushIndirect] = onCreateBrushIndirect;
    table[CreateFontIndirect] = onCreateFontIndirect;
    table[DIBCreatePatternBrush] = onDIBCreatePatternBrush;
    table[CreatePalette] = onCreateSlotOnly;
    table[CreatePatternBrush] = onCreateSlotOnly;
    table[CreateRegion] = onCreateSlotOnly;
}

} // namespace glimmer
