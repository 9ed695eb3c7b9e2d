#pragma once

#include "platform/messages/MessageSink.h"

#include <memory>

namespace glimmer {

// What the program's start does differently on each platform.

// Once, before the first picture is loaded: the decoders and desktops that live outside the
// program.
void useProgramModules();
// The message boxes on the screen.
std::unique_ptr<MessageSink> screenMessageSink();
// Messages go to standard error: what draws later must not look for a screen either.
void preferNoScreen();

} // namespace glimmer
