#include "changer/ProgramPlatform.h"

#include "changer/ChangerModules.h"
#include "changer/ModuleMessageSink.h"
#include "platform/picture/PictureHelpers.h"

#include <cstdlib>

namespace glimmer {

void preparePictureDecoders() {
    // What needs Qt, and the slow-loading formats, come from modules loaded only when needed.
    usePictureHelpers(changerPictureHelpers());
}

std::unique_ptr<MessageSink> screenMessageSink() {
    return std::make_unique<ModuleMessageSink>();
}

void preferNoScreen() {
    // Whatever needs Qt's GUI part later (fonts for metafile text) must not look for a
    // display that is not there.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace glimmer
