#pragma once

#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The first frame of a GIF, on a canvas of the logical screen's size; what the frame leaves
// uncovered and its transparent colour are transparent. A frame cut short keeps the rows it
// has (the rest opaque black); one with no row is failure 481.
//
// Our own reader, not giflib, which refuses two variants the common readers show: a file
// with no colour table at all (each index shows as its own grey level, 0 to 255) and LZW
// code sizes from 9 to 11 (a frame's indices past its table are entry 0).
void decodeGif(PictureBytes bytes, PictureCanvas& canvas);

} // namespace glimmer
