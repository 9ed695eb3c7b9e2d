/*
 * Picks where messages go; the variable must match exactly, so "STDERR" or an empty value still
 * leads to the display probe.
 */
#include "changer/MessageRoute.h"

#include <cstdlib>
#include <cstring>

namespace glimmer {

MessageRoute chooseMessageRoute() {
    if (const char* value = std::getenv("GLIMMER_MESSAGES");
        value && std::strcmp(value, "stderr") == 0)
        return MessageRoute::Stderr;
    return displayCanBeOpened() ? MessageRoute::Screen : MessageRoute::Stderr;
}

} // namespace glimmer
