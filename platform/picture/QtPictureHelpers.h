#pragma once

#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The loader's helpers made with Qt: the metafile player, and Qt's bitmap and icon reader.
// Metafile text needs a QGuiApplication; playing one makes it when there is none.
PictureHelpers qtPictureHelpers();

} // namespace glimmer
