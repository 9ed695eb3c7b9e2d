/*
 * Answers white on every call, without consulting any system setting.
 */
#include "changer/WindowColour.h"

namespace glimmer {

std::uint32_t windowColour() {
    return 0xffffff;
}

} // namespace glimmer
