#pragma once

#include "platform/wmf/WmfRecord.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace glimmer {

// Where logical metafile units land on the picture before the file sets its own window:
// the window rectangle (in logical units) that fills the whole picture.
struct WmfFrame {
    QPoint windowOrigin;
    QSize windowExtent{1, 1};
};

// The device state that metafile records change, and the drawing they do. Either paints
// onto a picture or, with no picture, only measures where the drawing goes (for a plain
// metafile that gives no size of its own).
class WmfPlayback {
public:
    // Measures: logical units map one to one.
    WmfPlayback();
    // Paints onto the picture; the frame's window fills it.
    WmfPlayback(QImage& picture, const WmfFrame& frame);
    ~WmfPlayback();
    WmfPlayback(const WmfPlayback&) = delete;
    WmfPlayback& operator=(const WmfPlayback&) = delete;

    // Plays one record; WmfDamage when its parameters do not hold what it needs.
    void play(const WmfRecord& record);

    // Whether a drawing record has been played in full.
    bool hasDrawn() const { return drawn_; }
    // Measuring: the bounds of what was drawn, and the first window extent the file set.
    QRectF drawnBounds() const { return bounds_; }
    std::optional<QSize> firstWindowExtent() const { return firstWindowExtent_; }

    static constexpr int maxSavedStates = 256;

private:
    struct Pen {
        int style = 0;
        int width = 0;
        QColor color = Qt::black;
    };
    struct Brush {
        int style = 0;
        QColor color = Qt::white;
        int hatch = 0;
        QImage pattern;
    };
    struct Font {
        int height = 0;
        int escapement = 0;
        int weight = 0;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QString face;
    };
    struct Other {};
    using Object = std::variant<Pen, Brush, Font, Other>;

    struct State {
        Pen pen;
        Brush brush;
        Font font;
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

    bool measuring() const { return painter_ == nullptr; }
    QTransform transform() const;
    QPointF point(const WmfRecord& r, std::size_t yIndex, std::size_t xIndex) const;
    QRectF rect(const WmfRecord& r, std::size_t first) const;

    void createObject(Object object);
    void selectObject(int index);
    void deleteObject(int index);
    void restoreState(int which);
    void clipRect(const WmfRecord& r, bool intersect);

    void drawShape(const QPainterPath& logical, bool fill, bool stroke);
    void drawDevicePath(QPainterPath device, bool fill, bool stroke);
    void drawArcFamily(const WmfRecord& r, int kind);
    void drawPoly(const WmfRecord& r, bool closed);
    void drawPolyPolygon(const WmfRecord& r);
    void drawText(QPointF logical, const QByteArray& text, const std::vector<int>& dx, int options,
                  std::optional<QRectF> box);
    void patBlt(QRectF logical, std::uint32_t rop);
    void drawDib(const WmfRecord& r, std::size_t dibOffset, int colorUsage, QRectF dest,
                 QRectF source, std::uint32_t rop);
    void noteBounds(const QRectF& device);
    bool spend(const QRectF& device, double times = 1);
    void applyClip();
    QPen devicePen() const;
    QBrush deviceBrush() const;
    void setRop2();

    QImage* picture_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QRectF pictureRect_;
    QSize frameExtent_{1, 1};
    State state_;
    std::vector<State> saved_;
    std::vector<std::optional<Object>> objects_;
    std::set<int> freeSlots_;
    bool drawn_ = false;
    QRectF bounds_;
    bool boundsSet_ = false;
    std::optional<QSize> firstWindowExtent_;
    // Pixels a file may paint in all, counted by the visible area of each drawing; past it
    // the drawing records are still read but paint nothing.
    double paintBudget_ = 0;
    long long patternPixels_ = 0;
};

} // namespace glimmer
