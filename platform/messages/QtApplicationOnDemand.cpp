#include "platform/messages/QtApplicationOnDemand.h"

#include <QApplication>

namespace glimmer {

void ensureQtApplication() {
    if (QCoreApplication::instance())
        return;
    // Qt keeps references to argc and argv for the application's life.
    static int argc = 1;
    static char name[] = "glimmer";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing an application down among the static destructors at exit
    // races Qt's own globals.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

} // namespace glimmer
