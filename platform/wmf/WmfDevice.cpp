/*
 * Keeps the state that records change and drawings read. The mapping is worked out from the
 * current state on demand, so a change of window or mode affects only later drawings. Selecting
 * copies an object into the state, and saving copies the whole state, so deleting an object
 * disturbs neither. Clipping is stored in picture pixels and stays put when the mapping changes.
 */
#include "platform/wmf/WmfDevice.h"

#include "platform/wmf/WmfGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

constexpr int maxObjects = 65535;
constexpr int maxClipRects = 4096;

} // namespace

// With equal window and viewport extents the first scale is 1, and transform() then stretches the
// frame over the picture: a window 2000 wide on 500 pixels gives 0.25.
WmfDevice::WmfDevice(QSize picture, const WmfFrame& frame)
    : pictureRect_(0, 0, picture.width(), picture.height()), frameExtent_(frame.windowExtent) {
    state_.windowOrigin = frame.windowOrigin;
    state_.windowExtent = frame.windowExtent;
    state_.viewportExtent = frame.windowExtent;
}

QTransform WmfDevice::transform() const {
    const WmfDeviceState& s = state_;
    double sx = 1, sy = 1;
    // Modes 2 to 6 have fixed units at 96 pixels to the inch, with y growing upwards, hence the
    // negative sy. In mode 2 an inch is 254 units, so 254 * 96 / 254 = 96 pixels.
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
        // Mode 7 uses the smaller scale on both axes and keeps each direction: 2 and -0.5 become
        // 0.5 and -0.5.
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
    // Puts the window origin onto the viewport origin: with window origin 100, scale 0.5 and
    // viewport origin 10, dx is -40, and x = 100 lands at 50 - 40 = 10.
    const double dx = s.viewportOrigin.x() - s.windowOrigin.x() * sx;
    const double dy = s.viewportOrigin.y() - s.windowOrigin.y() * sy;
    return QTransform(sx * vx, 0, 0, sy * vy, dx * vx, dy * vy);
}

void WmfDevice::setWindowExtent(QSize extent) {
    // A zero side would make transform() divide by zero, so the old extent stays. A refused extent
    // does not count as the first one either.
    if (extent.width() == 0 || extent.height() == 0)
        return;
    state_.windowExtent = extent;
    if (!firstWindowExtent_)
        firstWindowExtent_ = extent;
}

// Saves past the limit are dropped without notice, which bounds the memory a file can claim.
void WmfDevice::save() {
    if (saved_.size() < maxSavedStates)
        saved_.push_back(state_);
}

// Records name objects by index, so the slot chosen matters: the lowest free one, which the
// ordered set holds first, otherwise a new one at the end. With a full table the object is
// dropped.
void WmfDevice::createObject(WmfObject object) {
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
void WmfDevice::selectObject(int index) {
    if (index < 0 || std::size_t(index) >= objects_.size() || !objects_[index])
        return;
    const WmfObject& object = *objects_[index];
    // An object of another kind matches none of these and leaves the state alone.
    if (const WmfPen* pen = std::get_if<WmfPen>(&object))
        state_.pen = *pen;
    else if (const WmfBrush* brush = std::get_if<WmfBrush>(&object))
        state_.brush = *brush;
    else if (const WmfFont* font = std::get_if<WmfFont>(&object))
        state_.font = *font;
}

void WmfDevice::deleteObject(int index) {
    if (index < 0 || std::size_t(index) >= objects_.size() || !objects_[index])
        return;
    // The slot is emptied but not removed, so the indices of later objects hold. Deleting it twice
    // stops at the test above.
    objects_[index].reset();
    freeSlots_.insert(index);
}

void WmfDevice::restore(int which) {
    // A wide type, because negating the lowest int would overflow.
    const long long depth = static_cast<long long>(saved_.size());
    long long keep = 0; // saved states left after the restore
    if (which < 0) {
        if (-static_cast<long long>(which) > depth)
            return;
        // With three saved states, -1 keeps two and restores the third, while 1 keeps none and
        // restores the first. The restored state and those above it leave the stack.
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

void WmfDevice::clipRect(const QRectF& logical, bool intersect) {
    if (measuring())
        return;
    QRectF device = transform().mapRect(logical.normalized());
    const QRect whole = pictureRect_.toRect();
    // Stays empty for a rectangle outside the picture or not finite: intersecting then clips
    // everything away, and cutting out changes nothing.
    QRect box;
    if (finite(device)) {
        // Cut to just around the picture before rounding, so that the values fit an int.
        device = device.intersected(pictureRect_.adjusted(-1, -1, 1, 1));
        // QRect's corners are inclusive, hence the -1: edges 2 and 5 cover pixels 2 to 4.
        if (!device.isEmpty())
            box = QRect(QPoint(int(std::lround(device.left())), int(std::lround(device.top()))),
                        QPoint(int(std::lround(device.right())) - 1,
                               int(std::lround(device.bottom())) - 1));
    }
    // The first clip starts from the whole picture.
    const QRegion base = state_.clipped ? state_.clip : QRegion(whole);
    const QRegion clip = intersect ? base.intersected(box) : base.subtracted(box);
    // Each change costs in proportion to the region's rectangles: keep their number small.
    if (clip.rectCount() > maxClipRects)
        return;
    // Reached only within the rectangle limit; past it the earlier clipping stays in force.
    state_.clip = clip;
    state_.clipped = true;
}

} // namespace glimmer
