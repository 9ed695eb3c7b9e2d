// Compiled into every program that links the whole platform, so that its loader has every
// decoder without a call of its own.
#include "platform/picture/HeifDecoder.h"
#include "platform/picture/QtPictureHelpers.h"
#include "platform/picture/TiffDecoder.h"

namespace {

const bool registered = [] {
    glimmer::PictureHelpers helpers = glimmer::qtPictureHelpers();
    helpers.decodeTiff = glimmer::decodeTiff;
    helpers.decodeHeif = glimmer::decodeHeif;
    glimmer::usePictureHelpers(helpers);
    return true;
}();

} // namespace
