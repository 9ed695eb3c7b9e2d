/*
 * Starts from Qt's set of helpers and puts the linked TIFF and HEIF decoders in their two places.
 */
#include "platform/picture/LinkedPictureHelpers.h"

#include "platform/picture/HeifDecoder.h"
#include "platform/picture/QtPictureHelpers.h"
#include "platform/picture/TiffDecoder.h"

namespace glimmer {

PictureHelpers linkedPictureHelpers() {
    PictureHelpers helpers = qtPictureHelpers();
    helpers.decodeTiff = decodeTiff;
    helpers.decodeHeif = decodeHeif;
    return helpers;
}

} // namespace glimmer
