// The changer's Qt module: metafiles (their text is drawn as outlines with Qt's fonts) and
// message boxes on a screen. The changer loads it only when a run needs one of them.
#include "changer/qtmodule/OnDemandQtMessageSink.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/failure/Failure.h"
#include "platform/messages/LibraryMessages.h"
#include "platform/messages/QtLibraryMessages.h"
#include "platform/picture/QtPictureHelpers.h"

#include <new>

namespace glimmer {
namespace {

int decodeWith(Picture (*decoder)(PictureBytes), const unsigned char* data, std::size_t size,
               Picture* out) {
    try {
        *out = decoder(PictureBytes(data, size));
        return 0;
    } catch (const Failure& failure) {
        return failure.number();
    } catch (const std::bad_alloc&) {
        return Failure::OutOfMemory;
    }
}

int playMetafile(const unsigned char* data, std::size_t size, Picture* out) {
    return decodeWith(qtPictureHelpers().playMetafile, data, size, out);
}

void showMessage(const char* text, int icon, const char* title) {
    static OnDemandQtMessageSink boxes;
    boxes.show(text, static_cast<MessageIcon>(icon), title);
}

const QtModuleCalls calls{qtModuleVersion, playMetafile, showMessage};

} // namespace
} // namespace glimmer

extern "C" __attribute__((visibility("default"))) const glimmer::QtModuleCalls*
glimmer_qt_module() {
    // Qt's own warnings (and GLib's, which Qt loads) are routed like the changer's other
    // libraries' before Qt says any.
    static const bool routed = [] {
        glimmer::routeGlibMessages();
        glimmer::routeQtMessages();
        return true;
    }();
    (void)routed;
    return &glimmer::calls;
}
