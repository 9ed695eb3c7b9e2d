#pragma once

#include <QColor>
#include <QPainter>
#include <cstdint>
#include <optional>

namespace glimmer {

// How a binary raster operation (SetROP2, 1 to 16) paints a pen or brush: a composition
// mode, and for the two that ignore the pen's colour, the colour they paint instead.
struct WmfPaintMode {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    std::optional<QColor> colour;
};
WmfPaintMode paintModeOf(int rop2);

// The composition mode of a bitmap's ternary raster operation.
QPainter::CompositionMode blitMode(std::uint32_t rop);

// Raster operations that use neither source nor destination colours of a bitmap.
bool usesNoSource(std::uint32_t rop);

} // namespace glimmer
