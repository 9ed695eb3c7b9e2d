#pragma once

#include <cstdint>

namespace glimmer {

// The drawing surfaces' background as 0xRRGGBB: the system's window colour (COLOR_WINDOW)
// where it has one, white where it has none.
std::uint32_t windowColour();

} // namespace glimmer
