#include "changer/ProgramPlatform.h"

#include "changer/ChangerModules.h"
#include "changer/ModuleMessageSink.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/picture/PictureHelpers.h"

#include <algorithm>
#include <cstdlib>

namespace glimmer {

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

void useStartingConsole() {}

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
