#pragma once

#include <string>

namespace glimmer {

// The bitmap path as a desktop needs it: a relative one is made absolute as the system
// resolved it when the run wrote the bitmap (on Linux against the working directory; on
// Windows by the system's own rules for drive- and root-relative paths); an empty one stays
// empty (no picture). The run does this once, before it hands the path to its desktop.
std::string absoluteBitmapPath(const std::string& path);

// Failure 5 for a path no desktop can take: a zero byte would end it early in every system
// call, argument and setting, naming another file.
void requireStorablePath(const std::string& path);

} // namespace glimmer
