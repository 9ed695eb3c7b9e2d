#include "listmaker/ProgramEnd.h"

#include <QApplication>
#include <QWidget>

namespace glimmer {

void endProgramNow() {
    // hide(), not close(): a close could ask its window's handler, and nothing may ask here.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace glimmer
