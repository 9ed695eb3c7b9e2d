#include "fuzz/FuzzSetup.h"

#include "platform/messages/QtApplicationOnDemand.h"

#include <QByteArray>

namespace glimmer::fuzz {

void ensureGuiApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends, as libFuzzer never returns from its loop.
    ensureQtApplication();
}

} // namespace glimmer::fuzz
