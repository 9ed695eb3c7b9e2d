#pragma once

#include "platform/bitmap/Picture.h"
#include "platform/picture/PictureCanvas.h"
#include "platform/picture/PictureFormat.h"

namespace glimmer {

// The loader's decoders that live outside its own library, so that a program that draws a
// photo loads neither Qt nor the libraries of the formats that take long to load: the list
// maker links them in, the changer loads them from its modules when a picture needs one.
// Each throws a Failure when it cannot decode.
struct PictureHelpers {
    // A Windows metafile, played at 96 DPI onto white (Qt: its text is drawn as outlines).
    void (*playMetafile)(PictureBytes bytes, PictureCanvas& canvas) = nullptr;
    // TIFF (libtiff) and HEIF (libheif and its codecs), on the loader's canvas.
    void (*decodeTiff)(PictureBytes bytes, PictureCanvas& canvas) = nullptr;
    void (*decodeHeif)(PictureBytes bytes, PictureCanvas& canvas) = nullptr;
};

// Set once at start, before the first picture is loaded. Without them those formats are
// failure 481.
void usePictureHelpers(const PictureHelpers& helpers);

} // namespace glimmer
