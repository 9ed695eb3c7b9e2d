#pragma once

#include "platform/wmf/WmfCanvas.h"
#include "platform/wmf/WmfDevice.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace glimmer {

// Draws a text record's string at a logical point (or the current position, as the text
// alignment says) with the selected font: `dx` the spacing of each character, when given;
// `options` the ExtTextOut flags (0x0002 fills the box with the background, 0x0004 clips to
// it).
void drawText(WmfCanvas& canvas, WmfDevice& device, QPointF logical, const QByteArray& text,
              const std::vector<int>& dx, int options, std::optional<QRectF> box);

} // namespace glimmer
