#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// The path as one double-quoted word of the compositor's command language. The compositor
// keeps the backslashes of a quoted word and then runs the word through shell-style word
// expansion (wordexp), so the word is also quoted for that: each special byte is
// backslash-escaped (which covers '"' and '\' for the command parser), a newline and '$' go
// in single quotes, and no two spaces stand together.
std::string swayPathWord(std::string_view path);

} // namespace glimmer
