#include "platform/wmf/WmfPlayback.h"

#include "platform/picture/BitmapDecoder.h"
#include "platform/picture/LittleEndian.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace glimmer {

namespace {

// Device coordinates beyond this are clipped by us before Qt sees them: far-away geometry
// costs Qt's stroker and rasteriser time and memory out of proportion to what shows.
constexpr double coordLimit = 1 << 16;
// Dash patterns longer than this many dashes are drawn solid, for the same reason.
constexpr double maxDashes = 100000;
constexpr double maxPenWidth = 4096;
constexpr double maxFontPixels = 4096;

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

constexpr int maxObjects = 65535;
constexpr int maxClipRects = 4096;
// Pattern brushes stay in the object table: their pixels are counted over the whole file.
constexpr long long maxPatternPixels = 64LL * 1024 * 1024;

QColor colorRef(const WmfRecord& r, std::size_t index) {
    const unsigned char* p = r.bytes(index * 2, 4);
    return QColor(p[0], p[1], p[2]);
}

bool finite(const QRectF& r) {
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
           std::isfinite(r.bottom());
}

// QRectF's own tests take a rectangle of no width or height to contain nothing.
bool withinLimit(const QRectF& r) {
    return r.left() >= -coordLimit && r.right() <= coordLimit && r.top() >= -coordLimit &&
           r.bottom() <= coordLimit;
}

// Sutherland-Hodgman against an axis-aligned box: exact for the filled area inside it.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& box) {
    QPolygonF out = polygon;
    for (int edge = 0; edge < 4; ++edge) {
        auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0:
                return p.x() >= box.left();
            case 1:
                return p.x() <= box.right();
            case 2:
                return p.y() >= box.top();
            default:
                return p.y() <= box.bottom();
            }
        };
        auto cross = [&](const QPointF& a, const QPointF& b) {
            double t = 0;
            switch (edge) {
            case 0:
                t = (box.left() - a.x()) / (b.x() - a.x());
                break;
            case 1:
                t = (box.right() - a.x()) / (b.x() - a.x());
                break;
            case 2:
                t = (box.top() - a.y()) / (b.y() - a.y());
                break;
            default:
                t = (box.bottom() - a.y()) / (b.y() - a.y());
                break;
            }
            return a + (b - a) * t;
        };
        QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& cur = in[i];
            const QPointF& prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur)) {
                if (!inside(prev))
                    out << cross(prev, cur);
                out << cur;
            } else if (inside(prev)) {
                out << cross(prev, cur);
            }
        }
    }
    return out;
}

// Liang-Barsky: the part of a segment inside the box, if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

double pathLength(const QPainterPath& path) {
    double length = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            length += QLineF(polygon[i - 1], polygon[i]).length();
    }
    return length;
}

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
    return rop == 0x00000042 || rop == 0x00FF0062 || rop == 0x00550009 || rop == 0x00F00021 ||
           rop == 0x005A0049;
}

// A bitmap of a record as an image for the painter; null when it cannot be read.
QImage packedBitmap(const unsigned char* data, std::size_t size, int colorUsage) {
    Picture picture =
        decodePackedBitmap(std::span<const unsigned char>(data, size),
                           colorUsage == 1 ? PaletteEntries::Indices : PaletteEntries::Colours);
    if (picture.isNull())
        return {};
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, qsizetype(picture.width) * 4, QImage::Format_RGB32)
        .copy();
}

} // namespace

WmfPlayback::WmfPlayback() = default;

WmfPlayback::WmfPlayback(QImage& picture, const WmfFrame& frame)
    : picture_(&picture), painter_(std::make_unique<QPainter>(&picture)),
      pictureRect_(0, 0, picture.width(), picture.height()), frameExtent_(frame.windowExtent) {
    state_.windowOrigin = frame.windowOrigin;
    state_.windowExtent = frame.windowExtent;
    state_.viewportExtent = frame.windowExtent;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    paintBudget_ = double(1 << 30) + 256.0 * picture.width() * picture.height();
}

WmfPlayback::~WmfPlayback() {
    if (painter_)
        painter_->end();
}

QTransform WmfPlayback::transform() const {
    const State& s = state_;
    double sx = 1, sy = 1;
    switch (s.mapMode) {
    case 2: // a tenth of a millimetre
        sx = 96.0 / 254;
        sy = -sx;
        break;
    case 3: // a hundredth of a millimetre
        sx = 96.0 / 2540;
        sy = -sx;
        break;
    case 4: // a hundredth of an inch
        sx = 0.96;
        sy = -sx;
        break;
    case 5: // a thousandth of an inch
        sx = 0.096;
        sy = -sx;
        break;
    case 6: // twips
        sx = 96.0 / 1440;
        sy = -sx;
        break;
    default:
        sx = double(s.viewportExtent.width()) / s.windowExtent.width();
        sy = double(s.viewportExtent.height()) / s.windowExtent.height();
        if (s.mapMode == 7) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    }
    // Viewport values count in the units of the frame the picture was sized from.
    double vx = 1, vy = 1;
    if (!measuring()) {
        vx = pictureRect_.width() / std::max(1, std::abs(frameExtent_.width()));
        vy = pictureRect_.height() / std::max(1, std::abs(frameExtent_.height()));
    }
    const double dx = s.viewportOrigin.x() - s.windowOrigin.x() * sx;
    const double dy = s.viewportOrigin.y() - s.windowOrigin.y() * sy;
    return QTransform(sx * vx, 0, 0, sy * vy, dx * vx, dy * vy);
}

QPointF WmfPlayback::point(const WmfRecord& r, std::size_t yIndex, std::size_t xIndex) const {
    return QPointF(r.sword(xIndex), r.sword(yIndex));
}

// Rectangles are stored bottom, right, top, left from the given word on.
QRectF WmfPlayback::rect(const WmfRecord& r, std::size_t first) const {
    const int bottom = r.sword(first), right = r.sword(first + 1);
    const int top = r.sword(first + 2), left = r.sword(first + 3);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void WmfPlayback::play(const WmfRecord& r) {
    State& s = state_;
    switch (r.function()) {
    case SetBkColor:
        s.bkColor = colorRef(r, 0);
        break;
    case SetBkMode:
        s.bkOpaque = r.word(0) == 2;
        break;
    case SetMapMode:
        s.mapMode = std::clamp<int>(r.word(0), 1, 8);
        break;
    case SetRop2:
        s.rop2 = std::clamp<int>(r.word(0), 1, 16);
        break;
    case SetPolyFillMode:
        s.winding = r.word(0) == 2;
        break;
    case SetTextColor:
        s.textColor = colorRef(r, 0);
        break;
    case SetTextAlign:
        s.textAlign = r.word(0);
        break;
    case SetWindowOrg:
        s.windowOrigin = QPoint(r.sword(1), r.sword(0));
        break;
    case SetWindowExt: {
        const QSize extent(r.sword(1), r.sword(0));
        if (extent.width() == 0 || extent.height() == 0)
            break;
        s.windowExtent = extent;
        if (!firstWindowExtent_)
            firstWindowExtent_ = extent;
        break;
    }
    case SetViewportOrg:
        s.viewportOrigin = QPoint(r.sword(1), r.sword(0));
        break;
    case SetViewportExt: {
        const QSize extent(r.sword(1), r.sword(0));
        if (extent.width() != 0 && extent.height() != 0)
            s.viewportExtent = extent;
        break;
    }
    case OffsetWindowOrg:
    case OffsetViewportOrg: {
        QPoint& origin = r.function() == OffsetWindowOrg ? s.windowOrigin : s.viewportOrigin;
        const long long x = origin.x() + r.sword(1), y = origin.y() + r.sword(0);
        if (std::abs(x) <= INT32_MAX / 2 && std::abs(y) <= INT32_MAX / 2)
            origin = QPoint(int(x), int(y));
        break;
    }
    case ScaleWindowExt:
    case ScaleViewportExt: {
        QSize& extent = r.function() == ScaleWindowExt ? s.windowExtent : s.viewportExtent;
        const int yDenom = r.sword(0), yNum = r.sword(1), xDenom = r.sword(2), xNum = r.sword(3);
        if (xDenom == 0 || yDenom == 0)
            break;
        const long long w = static_cast<long long>(extent.width()) * xNum / xDenom;
        const long long h = static_cast<long long>(extent.height()) * yNum / yDenom;
        if (w == 0 || h == 0 || std::abs(w) > INT32_MAX / 2 || std::abs(h) > INT32_MAX / 2)
            break;
        extent = QSize(int(w), int(h));
        break;
    }
    case MoveTo:
        s.position = point(r, 0, 1);
        break;
    case LineTo: {
        const QPointF to = point(r, 0, 1);
        QPainterPath path(s.position);
        path.lineTo(to);
        s.position = to;
        drawShape(path, false, true);
        break;
    }
    case ExcludeClipRect:
        clipRect(r, false);
        break;
    case IntersectClipRect:
        clipRect(r, true);
        break;
    case Rectangle: {
        QPainterPath path;
        path.addRect(rect(r, 0).normalized());
        drawShape(path, true, true);
        break;
    }
    case RoundRect: {
        const int height = r.sword(0), width = r.sword(1);
        QPainterPath path;
        path.addRoundedRect(rect(r, 2).normalized(), std::abs(width) / 2.0, std::abs(height) / 2.0);
        drawShape(path, true, true);
        break;
    }
    case Ellipse: {
        QPainterPath path;
        path.addEllipse(rect(r, 0).normalized());
        drawShape(path, true, true);
        break;
    }
    case Arc:
    case Pie:
    case Chord:
        drawArcFamily(r, r.function());
        break;
    case PatBlt: {
        const std::uint32_t rop = r.dword(0);
        const QRectF box(point(r, 4, 5), QSizeF(r.sword(3), r.sword(2)));
        patBlt(box, rop);
        break;
    }
    case SetPixel: {
        const QColor color = colorRef(r, 0);
        const QPointF at = transform().map(point(r, 2, 3));
        if (measuring()) {
            noteBounds(QRectF(at, QSizeF(1, 1)));
        } else if (pictureRect_.contains(at)) {
            applyClip();
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter_->fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), color);
        }
        drawn_ = true;
        break;
    }
    case Polygon:
        drawPoly(r, true);
        break;
    case Polyline:
        drawPoly(r, false);
        break;
    case PolyPolygon:
        drawPolyPolygon(r);
        break;
    case TextOut: {
        const int length = r.sword(0);
        if (length < 0)
            throw WmfDamage{};
        const std::size_t padded = (std::size_t(length) + 1) / 2;
        const QByteArray text(reinterpret_cast<const char*>(r.bytes(2, length)), length);
        drawText(point(r, 1 + padded, 2 + padded), text, {}, 0, std::nullopt);
        break;
    }
    case ExtTextOut: {
        const QPointF at = point(r, 0, 1);
        const int length = r.sword(2);
        const int options = r.word(3);
        if (length < 0)
            throw WmfDamage{};
        std::size_t offset = 8;
        std::optional<QRectF> box;
        if (options & 0x0006) {
            const int left = r.sword(4), top = r.sword(5), right = r.sword(6), bottom = r.sword(7);
            box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
            offset += 8;
        }
        const QByteArray text(reinterpret_cast<const char*>(r.bytes(offset, length)), length);
        offset += (std::size_t(length) + 1) & ~std::size_t(1);
        std::vector<int> dx;
        // Writers often leave the spacing out, or give fewer values than characters.
        if (length > 0 && r.size() >= offset + 2 * std::size_t(length)) {
            dx.reserve(length);
            for (int i = 0; i < length; ++i)
                dx.push_back(r.sword(offset / 2 + i));
        }
        drawText(at, text, dx, options, box);
        break;
    }
    case SaveDC:
        if (saved_.size() < maxSavedStates)
            saved_.push_back(s);
        break;
    case RestoreDC:
        restoreState(r.sword(0));
        break;
    case SelectObject:
        selectObject(r.word(0));
        break;
    case DeleteObject:
        deleteObject(r.word(0));
        break;
    case CreatePenIndirect: {
        Pen pen;
        pen.style = r.word(0);
        pen.width = r.sword(1);
        pen.color = colorRef(r, 3);
        createObject(pen);
        break;
    }
    case CreateBrushIndirect: {
        Brush brush;
        brush.style = r.word(0);
        brush.color = colorRef(r, 1);
        brush.hatch = r.word(3);
        createObject(brush);
        break;
    }
    case CreateFontIndirect: {
        Font font;
        font.height = r.sword(0);
        font.escapement = r.sword(2);
        font.weight = r.sword(4);
        const unsigned char* flags = r.bytes(10, 8);
        font.italic = flags[0] != 0;
        font.underline = flags[1] != 0;
        font.strikeOut = flags[2] != 0;
        const std::size_t nameBytes = std::min<std::size_t>(32, r.size() - 18);
        const char* name = reinterpret_cast<const char*>(r.bytes(18, nameBytes));
        font.face = QString::fromLatin1(name, qsizetype(strnlen(name, nameBytes)));
        createObject(font);
        break;
    }
    case DIBCreatePatternBrush: {
        const int style = r.word(0);
        const int usage = r.word(1);
        Brush brush;
        brush.style = 3;
        brush.color = Qt::black;
        // The older pattern form (style 3) carries its bitmap the same way, always with
        // colours in its table.
        if (r.size() > 4 && !measuring())
            brush.pattern =
                packedBitmap(r.bytes(4, r.size() - 4), r.size() - 4, style == 3 ? 0 : usage);
        patternPixels_ += static_cast<long long>(brush.pattern.width()) * brush.pattern.height();
        if (patternPixels_ > maxPatternPixels)
            brush.pattern = QImage();
        if (brush.pattern.isNull())
            brush.style = 0;
        createObject(brush);
        break;
    }
    case CreatePalette:
    case CreatePatternBrush:
    case CreateRegion:
        createObject(Other{});
        break;
    case StretchDIB: {
        const std::uint32_t rop = r.dword(0);
        const int usage = r.word(2);
        const QRectF source(point(r, 5, 6), QSizeF(r.sword(4), r.sword(3)));
        const QRectF dest(point(r, 9, 10), QSizeF(r.sword(8), r.sword(7)));
        drawDib(r, 22, usage, dest, source, rop);
        break;
    }
    case DIBStretchBlt: {
        const std::uint32_t rop = r.dword(0);
        if (r.size() <= 22) {
            patBlt(QRectF(point(r, 9, 10), QSizeF(r.sword(8), r.sword(7))), rop);
            break;
        }
        const QRectF source(point(r, 4, 5), QSizeF(r.sword(3), r.sword(2)));
        const QRectF dest(point(r, 8, 9), QSizeF(r.sword(7), r.sword(6)));
        drawDib(r, 20, 0, dest, source, rop);
        break;
    }
    case DIBBitBlt: {
        const std::uint32_t rop = r.dword(0);
        if (r.size() <= 18) {
            patBlt(QRectF(point(r, 7, 8), QSizeF(r.sword(6), r.sword(5))), rop);
            break;
        }
        const QSizeF size(r.sword(5), r.sword(4));
        const QRectF source(point(r, 2, 3), size);
        const QRectF dest(point(r, 6, 7), size);
        drawDib(r, 16, 0, dest, source, rop);
        break;
    }
    case SetDIBitsToDevice: {
        const int usage = r.word(0);
        const QSizeF size(r.sword(6), r.sword(5));
        const QRectF source(point(r, 3, 4), size);
        const QRectF dest(point(r, 7, 8), size);
        drawDib(r, 18, usage, dest, source, 0x00CC0020);
        break;
    }
    default:
        break; // escapes, palettes, regions and records we do not know
    }
}

void WmfPlayback::createObject(Object object) {
    int slot = -1;
    if (!freeSlots_.empty()) {
        slot = *freeSlots_.begin();
        freeSlots_.erase(freeSlots_.begin());
    } else if (objects_.size() < maxObjects) {
        slot = int(objects_.size());
        objects_.emplace_back();
    }
    if (slot >= 0)
        objects_[slot] = std::move(object);
}

// An index that names no object fails as the select would: the state stays.
void WmfPlayback::selectObject(int index) {
    if (index < 0 || std::size_t(index) >= objects_.size() || !objects_[index])
        return;
    const Object& object = *objects_[index];
    if (const Pen* pen = std::get_if<Pen>(&object))
        state_.pen = *pen;
    else if (const Brush* brush = std::get_if<Brush>(&object))
        state_.brush = *brush;
    else if (const Font* font = std::get_if<Font>(&object))
        state_.font = *font;
}

void WmfPlayback::deleteObject(int index) {
    if (index < 0 || std::size_t(index) >= objects_.size() || !objects_[index])
        return;
    objects_[index].reset();
    freeSlots_.insert(index);
}

void WmfPlayback::restoreState(int which) {
    const long long depth = static_cast<long long>(saved_.size());
    long long keep = 0; // saved states left after the restore
    if (which < 0) {
        if (-static_cast<long long>(which) > depth)
            return;
        keep = depth + which;
    } else if (which > 0) {
        if (which > depth)
            return;
        keep = which - 1;
    } else {
        return;
    }
    state_ = saved_[std::size_t(keep)];
    saved_.resize(std::size_t(keep));
}

void WmfPlayback::clipRect(const WmfRecord& r, bool intersect) {
    const QRectF logical = rect(r, 0);
    if (measuring())
        return;
    QRectF device = transform().mapRect(logical.normalized());
    const QRect whole = pictureRect_.toRect();
    QRect box;
    if (finite(device)) {
        device = device.intersected(pictureRect_.adjusted(-1, -1, 1, 1));
        if (!device.isEmpty())
            box = QRect(QPoint(int(std::lround(device.left())), int(std::lround(device.top()))),
                        QPoint(int(std::lround(device.right())) - 1,
                               int(std::lround(device.bottom())) - 1));
    }
    const QRegion base = state_.clipped ? state_.clip : QRegion(whole);
    const QRegion clip = intersect ? base.intersected(box) : base.subtracted(box);
    // Each change costs in proportion to the region's rectangles: keep their number small.
    if (clip.rectCount() > maxClipRects)
        return;
    state_.clip = clip;
    state_.clipped = true;
}

void WmfPlayback::noteBounds(const QRectF& device) {
    if (!finite(device))
        return;
    const QRectF r = device.normalized();
    if (!boundsSet_) {
        bounds_ = r;
        boundsSet_ = true;
        return;
    }
    bounds_ = QRectF(
        QPointF(std::min(bounds_.left(), r.left()), std::min(bounds_.top(), r.top())),
        QPointF(std::max(bounds_.right(), r.right()), std::max(bounds_.bottom(), r.bottom())));
}

bool WmfPlayback::spend(const QRectF& device, double times) {
    const QRectF visible = device.normalized().intersected(pictureRect_);
    paintBudget_ -= times * (visible.width() * visible.height() + 1);
    return paintBudget_ >= 0;
}

void WmfPlayback::applyClip() {
    if (state_.clipped)
        painter_->setClipRegion(state_.clip);
    else
        painter_->setClipping(false);
}

QPen WmfPlayback::devicePen() const {
    const Pen& p = state_.pen;
    const int style = p.style & 0x0F;
    if (style == 5)
        return Qt::NoPen;
    const double scale = std::abs(transform().m11());
    const double width = std::clamp(std::abs(p.width) * scale, 1.0, maxPenWidth);
    QPen pen(p.color, width);
    switch (style) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    const int cap = p.style & 0x0F00, join = p.style & 0xF000;
    pen.setCapStyle(cap == 0x0100 ? Qt::SquareCap : cap == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                     : join == 0x2000 ? Qt::MiterJoin
                                      : Qt::RoundJoin);
    return pen;
}

QBrush WmfPlayback::deviceBrush() const {
    const Brush& b = state_.brush;
    switch (b.style) {
    case 1:
        return Qt::NoBrush;
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? hatches[b.hatch] : Qt::SolidPattern);
    }
    case 3:
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(b.color);
    default:
        return QBrush(b.color);
    }
}

void WmfPlayback::drawShape(const QPainterPath& logical, bool fill, bool stroke) {
    drawDevicePath(transform().map(logical), fill, stroke);
}

void WmfPlayback::drawDevicePath(QPainterPath path, bool fill, bool stroke) {
    drawn_ = true;
    const QRectF bounds = path.controlPointRect();
    if (measuring()) {
        noteBounds(bounds);
        return;
    }
    if (!finite(bounds) || state_.rop2 == 11)
        return;
    QPen pen = stroke ? devicePen() : QPen(Qt::NoPen);
    QBrush brush = fill ? deviceBrush() : QBrush(Qt::NoBrush);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    const double margin = pen.style() == Qt::NoPen ? 2 : pen.widthF() + 2;
    if (!bounds.adjusted(-margin, -margin, margin, margin).intersects(pictureRect_) ||
        !spend(bounds.adjusted(-margin, -margin, margin, margin)))
        return;
    const QRectF box(-coordLimit, -coordLimit, 2 * coordLimit, 2 * coordLimit);
    if (!withinLimit(bounds)) {
        QPainterPath clipped;
        clipped.setFillRule(path.fillRule());
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            if (fill) {
                const QPolygonF inside = clipPolygon(polygon, box);
                if (inside.size() >= 2) {
                    clipped.addPolygon(inside);
                    clipped.closeSubpath();
                }
                continue;
            }
            for (qsizetype i = 1; i < polygon.size(); ++i) {
                QPointF a = polygon[i - 1], b = polygon[i];
                if (clipSegment(a, b, box)) {
                    clipped.moveTo(a);
                    clipped.lineTo(b);
                }
            }
        }
        path = clipped;
    }
    if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen &&
        pathLength(path) / pen.widthF() > maxDashes)
        pen.setStyle(Qt::SolidLine);

    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    auto force = [&](QColor colour) {
        pen.setColor(colour);
        if (brush.style() != Qt::NoBrush)
            brush = QBrush(colour);
    };
    switch (state_.rop2) {
    case 1:
        force(Qt::black);
        break;
    case 16:
        force(Qt::white);
        break;
    case 2:
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case 3:
        mode = QPainter::RasterOp_NotSourceAndDestination;
        break;
    case 4:
        mode = QPainter::RasterOp_NotSource;
        break;
    case 5:
        mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case 6:
        mode = QPainter::RasterOp_NotDestination;
        break;
    case 7:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 8:
        mode = QPainter::RasterOp_NotSourceOrNotDestination;
        break;
    case 9:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case 10:
        mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case 12:
        mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case 14:
        mode = QPainter::RasterOp_SourceOrNotDestination;
        break;
    case 15:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    default:
        break;
    }
    applyClip();
    painter_->setCompositionMode(mode);
    painter_->setBackgroundMode(state_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_->setBackground(state_.bkColor);
    painter_->setPen(pen);
    painter_->setBrush(brush);
    painter_->drawPath(path);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Arc, Pie and Chord: a bounding box and two points whose rays from its centre bound the
// curve, drawn counter-clockwise as the picture shows it.
void WmfPlayback::drawArcFamily(const WmfRecord& r, int kind) {
    const QTransform t = transform();
    const QRectF box = t.mapRect(rect(r, 4).normalized());
    const QPointF start = t.map(point(r, 2, 3));
    const QPointF end = t.map(point(r, 0, 1));
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    if (!(rx > 0) || !(ry > 0)) {
        drawn_ = true;
        return;
    }
    auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI;
    };
    const double a1 = angle(start);
    double sweep = angle(end) - a1;
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == Pie) {
        path.moveTo(c);
        path.arcTo(box, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        path.arcTo(box, a1, sweep);
        if (kind == Chord)
            path.closeSubpath();
    }
    drawDevicePath(path, kind != Arc, true);
}

void WmfPlayback::drawPoly(const WmfRecord& r, bool closed) {
    const std::size_t count = r.word(0);
    if (!r.holdsWords(1 + 2 * count))
        throw WmfDamage{};
    QPolygonF polygon;
    polygon.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        polygon << QPointF(r.sword(1 + 2 * i), r.sword(2 + 2 * i));
    QPainterPath path;
    path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(polygon);
    if (closed)
        path.closeSubpath();
    drawShape(path, closed, true);
}

void WmfPlayback::drawPolyPolygon(const WmfRecord& r) {
    const std::size_t polygons = r.word(0);
    if (!r.holdsWords(1 + polygons))
        throw WmfDamage{};
    std::size_t total = 0;
    for (std::size_t i = 0; i < polygons; ++i)
        total += r.word(1 + i);
    if (!r.holdsWords(1 + polygons + 2 * total))
        throw WmfDamage{};
    QPainterPath path;
    path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    std::size_t next = 1 + polygons;
    for (std::size_t i = 0; i < polygons; ++i) {
        QPolygonF polygon;
        const std::size_t count = r.word(1 + i);
        for (std::size_t j = 0; j < count; ++j, next += 2)
            polygon << QPointF(r.sword(next), r.sword(next + 1));
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    drawShape(path, true, true);
}

// Glyphs become outlines placed in picture pixels: Qt's own text drawing fails under
// extreme transforms. Fonts need a GUI application; without one the text is left out.
void WmfPlayback::drawText(QPointF logical, const QByteArray& text, const std::vector<int>& dx,
                           int options, std::optional<QRectF> box) {
    drawn_ = true;
    State& s = state_;
    const QTransform t = transform();
    if (s.textAlign & 1)
        logical = s.position;
    const QPointF at = t.map(logical);
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    const double pixels = s.font.height == 0 ? 12 : std::abs(s.font.height) * sy;
    if (measuring()) {
        noteBounds(QRectF(at, QSizeF(text.size() * pixels * 0.6, pixels)));
        if (box)
            noteBounds(t.mapRect(*box));
        return;
    }
    const QRectF devBox = box ? t.mapRect(*box) : QRectF();
    if ((options & 0x0002) && box && finite(devBox)) {
        applyClip();
        painter_->fillRect(devBox.intersected(pictureRect_), s.bkColor);
    }
    if (text.isEmpty() || !(pixels >= 0.5) || pixels > maxFontPixels ||
        !withinLimit(QRectF(at, QSizeF(0, 0))))
        return;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;

    QFont font = s.font.face.isEmpty() ? QFont() : QFont(s.font.face);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (s.font.height > 0) {
        // A positive height is the whole cell, not the em.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
    }
    if (s.font.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(s.font.weight, 100, 900)));
    font.setItalic(s.font.italic);
    font.setUnderline(s.font.underline);
    font.setStrikeOut(s.font.strikeOut);
    const QFontMetricsF metrics(font);
    const QString string = QString::fromLatin1(text);
    // Glyphs may all stack on one spot: each is counted with its own cell; counted before
    // the outlines are built, which cost the most.
    const double cell = std::min(metrics.height() * metrics.maxWidth(),
                                 pictureRect_.width() * pictureRect_.height());
    if (!spend(QRectF(), double(string.size()) * (cell + 1)))
        return;

    double width = 0;
    if (!dx.empty()) {
        for (int d : dx)
            width += d * sx;
    } else {
        width = metrics.horizontalAdvance(string);
    }
    const int horizontal = s.textAlign & 0x06, vertical = s.textAlign & 0x18;
    const double x0 = horizontal == 6 ? -width / 2 : horizontal == 2 ? -width : 0;
    const double base = vertical == 0x18   ? 0
                        : vertical == 0x08 ? -metrics.descent()
                                           : metrics.ascent();
    QPainterPath glyphs;
    if (!dx.empty()) {
        double x = x0;
        for (qsizetype i = 0; i < string.size(); ++i) {
            glyphs.addText(QPointF(x, base), font, QString(string[i]));
            x += dx[std::size_t(i)] * sx;
        }
    } else {
        glyphs.addText(QPointF(x0, base), font, string);
    }
    QTransform place;
    place.translate(at.x(), at.y());
    place.rotate(-s.font.escapement / 10.0);

    applyClip();
    if ((options & 0x0004) && box && finite(devBox))
        painter_->setClipRect(devBox.intersected(pictureRect_), Qt::IntersectClip);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setPen(Qt::NoPen);
    if (s.bkOpaque) {
        QPainterPath cell;
        cell.addRect(QRectF(x0, base - metrics.ascent(), width, metrics.height()));
        painter_->setBrush(s.bkColor);
        painter_->drawPath(place.map(cell));
    }
    painter_->setBrush(s.textColor);
    painter_->drawPath(place.map(glyphs));
    if (s.textAlign & 1)
        s.position.rx() += sx > 0 ? width / sx : 0;
}

void WmfPlayback::patBlt(QRectF logical, std::uint32_t rop) {
    drawn_ = true;
    const QRectF device = transform().mapRect(logical.normalized());
    if (measuring()) {
        noteBounds(device);
        return;
    }
    if (!finite(device))
        return;
    const QRectF visible = device.intersected(pictureRect_);
    if (visible.isEmpty() || !spend(visible))
        return;
    applyClip();
    switch (rop) {
    case 0x00000042:
        painter_->fillRect(visible, Qt::black);
        break;
    case 0x00FF0062:
        painter_->fillRect(visible, Qt::white);
        break;
    case 0x00550009:
        painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_->fillRect(visible, Qt::black);
        break;
    case 0x005A0049:
        painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_->fillRect(visible, deviceBrush());
        break;
    default:
        if (deviceBrush().style() != Qt::NoBrush)
            painter_->fillRect(visible, deviceBrush());
        break;
    }
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void WmfPlayback::drawDib(const WmfRecord& r, std::size_t dibOffset, int colorUsage, QRectF dest,
                          QRectF source, std::uint32_t rop) {
    if (usesNoSource(rop)) {
        patBlt(dest, rop);
        return;
    }
    if (r.size() < dibOffset + 12)
        throw WmfDamage{};
    const std::size_t dibSize = r.size() - dibOffset;
    const unsigned char* dibBytes = r.bytes(dibOffset, dibSize);
    const QTransform t = transform();
    const QPointF p0 = t.map(dest.topLeft()), p1 = t.map(dest.bottomRight());
    drawn_ = true;
    if (measuring()) {
        noteBounds(QRectF(p0, p1));
        return;
    }
    // A spent budget paints nothing more: skip the decoding, the costly part.
    if (paintBudget_ < 0)
        return;
    QImage dib = packedBitmap(dibBytes, dibSize, colorUsage);
    const QRectF target = QRectF(p0, p1).normalized();
    if (dib.isNull() || !finite(target) || target.isEmpty())
        return;
    const bool coreHeader = le32(dibBytes) == 12;
    const bool bottomUp = coreHeader || (dibBytes[11] & 0x80) == 0;
    QRectF src = source.normalized();
    if (bottomUp)
        src.moveTop(dib.height() - src.bottom());
    const bool mirrorX = (p1.x() < p0.x()) != (source.width() < 0);
    const bool mirrorY = (p1.y() < p0.y()) != (source.height() < 0);
    if (mirrorX || mirrorY) {
        dib = dib.mirrored(mirrorX, mirrorY);
        if (mirrorX)
            src.moveLeft(dib.width() - src.right());
        if (mirrorY)
            src.moveTop(dib.height() - src.bottom());
    }
    const QRectF visible = target.intersected(pictureRect_);
    if (visible.isEmpty() || src.isEmpty() || !spend(visible))
        return;
    const double fx = src.width() / target.width(), fy = src.height() / target.height();
    const QRectF part(src.left() + (visible.left() - target.left()) * fx,
                      src.top() + (visible.top() - target.top()) * fy, visible.width() * fx,
                      visible.height() * fy);
    applyClip();
    painter_->setCompositionMode(blitMode(rop));
    painter_->drawImage(visible, dib, part);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace glimmer
