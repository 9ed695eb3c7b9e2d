#pragma once

#include "platform/picture/Picture.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The loader's decoders that need Qt, kept out of its own library so that a program that
// draws a photo loads no Qt: the list maker links them in, the changer loads them from its
// module when a picture needs one. Each throws a Failure when it cannot decode.
struct PictureHelpers {
    // A Windows metafile, played at 96 DPI onto white.
    Picture (*playMetafile)(PictureBytes bytes) = nullptr;
    // A Windows bitmap or icon file.
    Picture (*decodeBitmap)(PictureBytes bytes) = nullptr;
};

// Set once at start, before the first picture is loaded. Without them those formats are
// failure 481.
void usePictureHelpers(const PictureHelpers& helpers);

} // namespace glimmer
