/*
 * Provides hideFromTaskbar as an empty function that leaves the window unchanged.
 */
#include "listmaker/display/TaskbarHint.h"

namespace glimmer {

void hideFromTaskbar(QWidget&) {}

} // namespace glimmer
