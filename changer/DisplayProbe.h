#pragma once

namespace glimmer {

// True when an X display can be opened now. A DISPLAY that is set but unreachable, as in
// many login hooks, is no display.
bool displayCanBeOpened();

} // namespace glimmer
