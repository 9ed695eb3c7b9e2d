#pragma once

#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// The loader's helper made with Qt: the metafile player. Metafile text needs a
// QGuiApplication; playing one makes it when there is none.
PictureHelpers qtPictureHelpers();

} // namespace glimmer
