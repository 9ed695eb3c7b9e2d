#pragma once

namespace glimmer {

// How a picture that is not tiled is laid on a monitor, where the desktop has no setting of
// its own for it.
enum class Placement { Centre, Stretch, Fit, Fill };

} // namespace glimmer
