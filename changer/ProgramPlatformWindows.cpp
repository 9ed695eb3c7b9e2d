#include "changer/ProgramPlatform.h"

#include "platform/messages/WindowsMessageSink.h"
#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

namespace glimmer {
namespace {

bool isUsable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

std::vector<std::string> programArguments(int, char**) {
    // The C library's argv is in the 8-bit code page: a name outside it would come as "?".
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(os::utf8Text(words[i]));
    LocalFree(words);
    return arguments;
}

void useStartingConsole() {
    // A desktop program starts without standard handles unless they were redirected; started
    // from a console window, it writes there.
    const bool outputs = isUsable(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool errors = isUsable(GetStdHandle(STD_ERROR_HANDLE));
    if ((outputs && errors) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!outputs)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!errors)
        (void)std::freopen("CONOUT$", "w", stderr);
}

// The system's own decoders are the loader's and the one desktop is built in: nothing is
// loaded on the side.
void useProgramModules() {}

std::unique_ptr<MessageSink> screenMessageSink() {
    return std::make_unique<WindowsMessageSink>();
}

void preferNoScreen() {}

} // namespace glimmer
