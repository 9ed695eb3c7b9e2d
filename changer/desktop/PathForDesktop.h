#pragma once

#include "listfile/Text.h" // isUtf8: desktop settings and bus messages carry UTF-8 only

#include <string>

namespace glimmer {

// The same file under a different spelling ("/dir/./name"), for desktops that ignore a write
// of the value they already hold.
std::string otherSpelling(const std::string& absolutePath);

// The file URI of an absolute path, every byte a URI reader could misread escaped; "" for
// "". Failure 5 for a path that has no URI.
std::string fileUri(const std::string& absolutePath);

} // namespace glimmer
