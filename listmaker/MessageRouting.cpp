/*
 * Chooses where messages go: the exact value "stderr" decides on any platform, otherwise the
 * platform name does. The overload without arguments reads both afresh at each call.
 */
#include "listmaker/MessageRouting.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace glimmer {

bool messagesOnStderr(const char* glimmerMessages, const QString& platformName) {
    if (glimmerMessages && std::strcmp(glimmerMessages, "stderr") == 0)
        return true;
    return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

bool messagesOnStderr() {
    return messagesOnStderr(std::getenv("GLIMMER_MESSAGES"), QGuiApplication::platformName());
}

} // namespace glimmer
