/*
 * A hideFromTaskbar that does nothing and leaves the window unchanged.
 */
#include "listmaker/TaskbarHint.h"

namespace glimmer {

void hideFromTaskbar(QWidget&) {}

} // namespace glimmer
