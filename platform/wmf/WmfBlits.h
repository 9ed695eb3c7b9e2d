#pragma once

#include "platform/wmf/WmfCanvas.h"
#include "platform/wmf/WmfDevice.h"
#include "platform/wmf/WmfRecord.h"

#include <QImage>
#include <QRectF>
#include <cstddef>
#include <cstdint>

namespace glimmer {

// A bitmap of a record as an image for the painter, through our bitmap decoder; null when
// it cannot be read. Usage 1: its table holds palette indices.
QImage packedBitmap(const unsigned char* data, std::size_t size, int colorUsage);

// Fills a logical rectangle by a raster operation that takes no bitmap.
void patBlt(WmfCanvas& canvas, const WmfDevice& device, QRectF logical, std::uint32_t rop);

// Paints the packed bitmap that the record holds from `dibOffset` on: its `source` rectangle
// (in bitmap pixels) onto the logical `dest` rectangle, mirrored where the two disagree in
// sign.
void drawDib(WmfCanvas& canvas, const WmfDevice& device, const WmfRecord& r, std::size_t dibOffset,
             int colorUsage, QRectF dest, QRectF source, std::uint32_t rop);

} // namespace glimmer
