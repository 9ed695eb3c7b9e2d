#pragma once

namespace glimmer {

// Ends the list maker at once: every window goes away now and the event loop stops, without
// asking anything and without saving.
void endProgramNow();

} // namespace glimmer
