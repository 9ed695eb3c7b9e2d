#pragma once

#include "platform/picture/PictureHelpers.h"

namespace glimmer {

// Every decoder of the loader linked into the program itself (Qt's metafile player, libtiff,
// libheif), for the programs that link the whole platform: the list maker, the tests and the
// tools. Their main passes it to usePictureHelpers; the changer loads these from its modules.
PictureHelpers linkedPictureHelpers();

} // namespace glimmer
