#pragma once

#include "platform/wmf/WmfCanvas.h"
#include "platform/wmf/WmfDevice.h"
#include "platform/wmf/WmfRecord.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>

namespace glimmer {

// Plays metafile records, one at a time, onto a device (the state the records change) and a
// canvas (the drawing they do). Either paints onto a picture or, with no picture, only
// measures where the drawing goes (for a plain metafile that gives no size of its own).
class WmfPlayback {
public:
    // Measures: logical units map one to one.
    WmfPlayback();
    // Paints onto the picture; the frame's window fills it.
    WmfPlayback(QImage& picture, const WmfFrame& frame);
    WmfPlayback(const WmfPlayback&) = delete;
    WmfPlayback& operator=(const WmfPlayback&) = delete;

    // Plays one record; WmfDamage when its parameters do not hold what it needs.
    void play(const WmfRecord& record);

    // Whether a drawing record has been played in full.
    bool hasDrawn() const { return canvas_.hasDrawn(); }
    // Measuring: the bounds of what was drawn, and the first window extent the file set.
    QRectF drawnBounds() const { return canvas_.drawnBounds(); }
    std::optional<QSize> firstWindowExtent() const { return device_.firstWindowExtent(); }

private:
    WmfDevice device_;
    WmfCanvas canvas_;
    long long patternPixels_ = 0;
};

} // namespace glimmer
