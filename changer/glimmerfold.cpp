#include "changer/DisplayProbe.h"
#include "changer/FileExists.h"
#include "changer/Main.h"
#include "changer/ProgramHelp.h"
#include "changer/ProgramPlatform.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/files/UserFolders.h"
#include "platform/messages/MessageRoute.h"
#include "platform/messages/ProgramInfo.h"
#include "platform/messages/StderrMessageSink.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace glimmer;
    // Qt's and GLib's messages are routed by the modules that load them.
    // What the shell split is put back together: one path, not unquoted, not trimmed.
    const std::vector<std::string> arguments = programArguments(argc, argv);
    std::string commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            commandLine += ' ';
        commandLine += arguments[i];
    }
    // A list file may carry either name; it is read as a list whenever it exists.
    if (const auto request = infoRequest(commandLine);
        request != InfoRequest::None && !FileExists(commandLine)) {
        useStartingConsole();
        return printInfo(request, "glimmerfold", glimmerfoldHelp());
    }

    useProgramModules();
    std::unique_ptr<MessageSink> sink;
    if (chooseMessageRoute(displayCanBeOpened) == MessageRoute::Screen) {
        sink = screenMessageSink();
    } else {
        preferNoScreen();
        useStartingConsole();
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
