#pragma once

#include <string>
#include <string_view>

namespace glimmer::os {

// On Windows the program's own strings (paths, list lines, message texts) are UTF-8, so that a
// name outside the 8-bit code page survives from the command line to the wide calls. Lists
// on disk are in the code page unless they start with a UTF-8 byte-order mark.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);
// The 8-bit code page's bytes as UTF-8.
std::string utf8FromCodePage(std::string_view bytes);

} // namespace glimmer::os
