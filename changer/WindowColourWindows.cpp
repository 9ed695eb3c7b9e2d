/*
 * Reads the system's window colour and reorders its channels.
 */
#include "changer/WindowColour.h"

#include <windows.h>

namespace glimmer {

std::uint32_t windowColour() {
    const COLORREF colour = GetSysColor(COLOR_WINDOW);
    // COLORREF keeps red in its lowest byte, so 0x00332211 becomes 0x112233.
    return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 |
           GetBValue(colour);
}

} // namespace glimmer
