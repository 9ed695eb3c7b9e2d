#include "changer/DisplayProbe.h"

namespace glimmer {

// A Windows session always has its desktop: message boxes have somewhere to go.
bool displayCanBeOpened() {
    return true;
}

} // namespace glimmer
