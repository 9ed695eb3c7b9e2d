#pragma once

#include <cstddef>
#include <string_view>

namespace glimmer {

// Removes leading and trailing spaces (only the space character, as the list's readers do).
std::string_view trimSpaces(std::string_view text);

// Finds the next line of `bytes` from `pos`; returns false at the end. On return `pos` is
// past the line end. Lines end at CR LF, lone LF and lone CR; a last line without a line end
// is a line, and the line end after the last line does not start another one.
bool nextLine(std::string_view bytes, std::size_t& pos, std::string_view& line);

} // namespace glimmer
