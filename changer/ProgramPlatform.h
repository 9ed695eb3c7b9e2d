#pragma once

#include "platform/messages/MessageSink.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmer {

// What the program's start does differently on each platform.

// The arguments after the program's name, as the system split them (on Windows read wide, so
// that a name outside the 8-bit code page arrives whole, as UTF-8).
std::vector<std::string> programArguments(int argc, char** argv);
// Before anything is written to standard output or error: a program without a console of its
// own (Windows) writes to the console it was started from, when there is one.
void useStartingConsole();

// Once, before the first picture is loaded: the decoders and desktops that live outside the
// program.
void useProgramModules();
// The message boxes on the screen.
std::unique_ptr<MessageSink> screenMessageSink();
// Messages go to standard error: what draws later must not look for a screen either.
void preferNoScreen();

} // namespace glimmer
