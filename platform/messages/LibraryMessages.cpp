/*
 * Tests the debug switch, where null, getenv's result for an unset variable, means no.
 */
#include "platform/messages/LibraryMessages.h"

#include <cstring>

namespace glimmer {

bool libraryMessagesWanted(const char* glimmerDebug) {
    return glimmerDebug && *glimmerDebug && std::strcmp(glimmerDebug, "0") != 0;
}

} // namespace glimmer
