#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// A double-quoted script string literal for the given UTF-8 text, in plain ASCII: quotes,
// backslashes, every control character, line and paragraph separators and everything beyond
// ASCII are written as escapes, so no text can end the literal or the line it stands on.
// Bytes that are not UTF-8 come out as U+FFFD.
std::string jsStringLiteral(std::string_view utf8);

} // namespace glimmer
