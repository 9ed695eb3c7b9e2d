#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The bytes of a list file: the bitmap path as line 1, then one entry a line, every line
// ending in CR LF. Bytes are passed through unchanged.
std::string formatList(std::string_view bitmapPath, const std::vector<std::string_view>& entries);

} // namespace glimmer
