// Compiled into every program that links the Qt part of the platform, so that its loader
// has the Qt decoders without a call of its own.
#include "platform/picture/QtPictureHelpers.h"

namespace {

const bool registered = [] {
    glimmer::usePictureHelpers(glimmer::qtPictureHelpers());
    return true;
}();

} // namespace
