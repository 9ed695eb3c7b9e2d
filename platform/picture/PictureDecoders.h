#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// What each system decodes its own way, behind the one loader (PictureLoader.cpp): the field's
// libraries on Linux (PictureDecodersPosix.cpp), the Imaging Component and GDI on Windows
// (PictureDecodersWindows.cpp). Bitmaps and icons are ours on both. Each throws a Failure.

// JPEG, PNG, GIF, WebP, TIFF and HEIF, as stored, on the canvas; returns canvas.take().
Picture decodeRasterPicture(PictureFormat format, PictureBytes bytes, PictureCanvas& canvas);
// A Windows metafile at 96 DPI on white.
Picture playMetafilePicture(PictureBytes bytes, PictureCanvas& canvas);
// A PNG inside an icon, whose size the icon's own check has passed.
Picture decodeEmbeddedPng(PictureBytes bytes);

} // namespace glimmer
