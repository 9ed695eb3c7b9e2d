// The changer's formats module: TIFF and HEIF (HEIC and AVIF), whose libraries and codecs
// take longer to load than a whole photo run. The changer loads it only for such a picture.
#include "changer/formatsmodule/FormatsModuleCalls.h"
#include "platform/picture/HeifDecoder.h"
#include "platform/picture/TiffDecoder.h"

namespace glimmer {
namespace {

template <void (*decoder)(PictureBytes, PictureCanvas&)>
int decodeInto(const unsigned char* data, std::size_t size, const GlimmerPictureSink* sink) {
    return decodeIntoSink(decoder, data, size, sink);
}

const FormatsModuleCalls calls{formatsModuleVersion, decodeInto<decodeTiff>,
                               decodeInto<decodeHeif>};

} // namespace
} // namespace glimmer

extern "C" __attribute__((visibility("default"))) const glimmer::FormatsModuleCalls*
glimmer_formats_module() {
    return &glimmer::calls;
}
