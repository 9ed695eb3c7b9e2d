// The changer's Qt module: metafiles (their text is drawn as outlines with Qt's fonts) and
// message boxes on a screen. The changer loads it only when a run needs one of them.
#include "changer/qtmodule/OnDemandQtMessageSink.h"
#include "changer/qtmodule/QtModuleCalls.h"
#include "platform/messages/LibraryMessages.h"
#include "platform/messages/QtLibraryMessages.h"
#include "platform/picture/QtPictureHelpers.h"

namespace glimmer {
namespace {

int playMetafile(const unsigned char* data, std::size_t size, const GlimmerPictureSink* sink) {
    return decodeIntoSink(qtPictureHelpers().playMetafile, data, size, sink);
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
