/*
 * Picks the message route by letting an environment value override a probe of the screen; the
 * one-argument form reads that value and passes it on.
 */
#include "platform/messages/MessageRoute.h"

#include <cstdlib>
#include <cstring>

namespace glimmer {

MessageRoute chooseMessageRoute(const char* glimmerMessages,
                                const std::function<bool()>& screenAvailable) {
    // The match is exact, so "STDERR" still leads to the screen test.
    if (glimmerMessages && std::strcmp(glimmerMessages, "stderr") == 0)
        return MessageRoute::Stderr;
    return screenAvailable() ? MessageRoute::Screen : MessageRoute::Stderr;
}

MessageRoute chooseMessageRoute(const std::function<bool()>& screenAvailable) {
    return chooseMessageRoute(std::getenv("GLIMMER_MESSAGES"), screenAvailable);
}

// Any other name, even an empty one, counts as having a screen.
bool qtPlatformHasScreen(std::string_view platformName) {
    return platformName != "offscreen" && platformName != "minimal";
}

} // namespace glimmer
