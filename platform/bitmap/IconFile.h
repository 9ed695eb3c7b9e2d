#pragma once

#include <cstddef>
#include <span>

namespace glimmer {

// The bytes of the image an icon or cursor file would show: its 32 × 32 image, else the
// largest, the deepest among equals and the first among those. Sizes and depths come from
// each image's own header, since writers get the directory wrong. Empty when the file holds
// no image we can size.
std::span<const unsigned char> chosenIconImage(std::span<const unsigned char> file);

// Whether an icon image is a PNG rather than a device-independent bitmap.
bool isPngImage(std::span<const unsigned char> image);

} // namespace glimmer
