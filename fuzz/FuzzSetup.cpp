#include "fuzz/FuzzSetup.h"

#include <QGuiApplication>

namespace glimmer::fuzz {

void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends, as libFuzzer never returns from its loop.
    new QGuiApplication(argc, argv);
}

} // namespace glimmer::fuzz
