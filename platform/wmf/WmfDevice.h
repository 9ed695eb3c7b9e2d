#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace glimmer {

// Where logical metafile units land on the picture before the file sets its own window:
// the window rectangle (in logical units) that fills the whole picture.
struct WmfFrame {
    QPoint windowOrigin;
    QSize windowExtent{1, 1};
};

struct WmfPen {
    int style = 0;
    int width = 0;
    QColor color = Qt::black;
};
struct WmfBrush {
    int style = 0;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};
struct WmfFont {
    int height = 0;
    int escapement = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};
// Palettes, regions and the other objects that take a slot but that we do not use.
struct WmfOtherObject {};
using WmfObject = std::variant<WmfPen, WmfBrush, WmfFont, WmfOtherObject>;

// What the records set and the drawing reads; saved and restored as a whole.
struct WmfDeviceState {
    WmfPen pen;
    WmfBrush brush;
    WmfFont font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkOpaque = true;
    int textAlign = 0;
    bool winding = false;
    int rop2 = 13;
    int mapMode = 1;
    QPoint windowOrigin;
    QSize windowExtent{1, 1};
    QPoint viewportOrigin;
    QSize viewportExtent{1, 1};
    bool clipped = false;
    QRegion clip;
    QPointF position;
};

// The metafile's device apart from its drawing: the state, the saved states, the object
// table, the mapping from logical units to picture pixels and the clipping region.
class WmfDevice {
public:
    // Measures: logical units map one to one, and clipping is left out.
    WmfDevice() = default;
    // For a picture of that size, whose frame's window fills it.
    WmfDevice(QSize picture, const WmfFrame& frame);

    WmfDeviceState& state() { return state_; }
    const WmfDeviceState& state() const { return state_; }
    bool measuring() const { return pictureRect_.isEmpty(); }
    QRectF pictureRect() const { return pictureRect_; }

    // Logical units to picture pixels.
    QTransform transform() const;

    void setWindowExtent(QSize extent);
    // The first window extent the file set, which sizes a plain metafile.
    std::optional<QSize> firstWindowExtent() const { return firstWindowExtent_; }

    void save();
    // A positive number names a saved state from the bottom, a negative one counts back from
    // the top; one that names none leaves everything as it is.
    void restore(int which);

    void createObject(WmfObject object);
    void selectObject(int index);
    void deleteObject(int index);

    // Intersects the clipping region with a logical rectangle, or cuts it out.
    void clipRect(const QRectF& logical, bool intersect);

    static constexpr int maxSavedStates = 256;

private:
    QRectF pictureRect_;
    QSize frameExtent_{1, 1};
    WmfDeviceState state_;
    std::vector<WmfDeviceState> saved_;
    std::vector<std::optional<WmfObject>> objects_;
    std::set<int> freeSlots_;
    std::optional<QSize> firstWindowExtent_;
};

} // namespace glimmer
