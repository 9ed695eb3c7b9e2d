#pragma once

#include <functional>
#include <string_view>

namespace glimmer {

enum class MessageRoute { Screen, Stderr };

// Where a program's message boxes go, decided once: standard error when GLIMMER_MESSAGES is
// "stderr" (the screen is then not even looked for) or when there is no screen, where a modal
// box would wait for nobody; the screen otherwise.
MessageRoute chooseMessageRoute(const char* glimmerMessages,
                                const std::function<bool()>& screenAvailable);
// The same with this process's GLIMMER_MESSAGES.
MessageRoute chooseMessageRoute(const std::function<bool()>& screenAvailable);

// Whether the Qt platform of this name shows windows on a screen: offscreen and minimal
// show none.
bool qtPlatformHasScreen(std::string_view platformName);

} // namespace glimmer
