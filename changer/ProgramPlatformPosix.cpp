#include "changer/ProgramPlatform.h"

#include "changer/ModuleMessageSink.h"
#include "changer/QtModule.h"
#include "platform/picture/PictureHelpers.h"

#include <cstdlib>

namespace glimmer {

void preparePictureDecoders() {
    // What needs Qt comes from the Qt module, loaded only when a run needs it.
    usePictureHelpers(QtModule::pictureHelpers());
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
