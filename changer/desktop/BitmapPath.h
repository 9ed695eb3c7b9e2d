#pragma once

#include <string>

namespace glimmer {

// The bitmap path as a desktop needs it: a relative one is made absolute against the working
// directory (where the run wrote the bitmap); an empty one stays empty (no picture).
std::string absoluteBitmapPath(const std::string& path);

} // namespace glimmer
