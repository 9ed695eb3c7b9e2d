#include "changer/Main.h"
#include "changer/MessageRoute.h"
#include "changer/ModuleMessageSink.h"
#include "changer/QtModule.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/files/UserFolders.h"
#include "platform/messages/StderrMessageSink.h"
#include "platform/picture/PictureHelpers.h"

#include <chrono>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    using namespace glimmer;
    // What the shell split is put back together: one path, not unquoted, not trimmed.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }

    // What needs Qt comes from the Qt module, loaded only when a run needs it.
    usePictureHelpers(QtModule::pictureHelpers());
    std::unique_ptr<MessageSink> sink;
    if (chooseMessageRoute() == MessageRoute::Screen) {
        sink = std::make_unique<ModuleMessageSink>();
    } else {
        // Whatever needs Qt's GUI part later (fonts for metafile text) must not look for a
        // display that is not there.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        sink = std::make_unique<StderrMessageSink>();
    }

    MersenneRandom random;
    const auto clockSeed = [] {
        return static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count());
    };
    const std::unique_ptr<Desktop> desktop = chooseDesktop();
    Main run({*sink, random, clockSeed, *desktop, userDataFolder()});
    return run.run(commandLine);
}
