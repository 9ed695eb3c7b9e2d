#include "changer/ProgramPlatform.h"

#include "changer/ChangerModules.h"
#include "changer/ModuleMessageSink.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/picture/PictureHelpers.h"

#include <cstdlib>

namespace glimmer {

void useProgramModules() {
    // What needs Qt, the slow-loading formats and most desktops come from modules loaded only
    // when needed.
    usePictureHelpers(changerPictureHelpers());
    useModuleDesktops(moduleDesktop);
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
