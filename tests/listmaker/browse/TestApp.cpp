/*
 * Makes the QApplication once and never deletes it; argc and argv are static because Qt keeps
 * referring to them.
 */
#include "TestApp.h"

#include <QApplication>

namespace glimmer::test {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "listmaker_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

} // namespace glimmer::test
