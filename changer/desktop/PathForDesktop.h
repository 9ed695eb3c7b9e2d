#pragma once

#include <string>

namespace glimmer {

// The bitmap path as a desktop should receive it: empty stays empty (no picture), a relative
// path is taken against the working directory of the run.
std::string pathForDesktop(const std::string& bitmapPath);

// The same file under a different spelling ("/dir/./name"), for desktops that ignore a write
// of the value they already hold.
std::string otherSpelling(const std::string& absolutePath);

bool isUtf8(const std::string& bytes);

} // namespace glimmer
