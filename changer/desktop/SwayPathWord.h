#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// The path as one double-quoted word of the compositor's command language, built for the
// three readings it goes through there:
// - the command list splitter (sway 1.7) keeps an escape in force across quote, backslash
//   and separator bytes that follow one another at once, so a '"' escaped after an odd run of
//   backslashes would end the word early; a backslash-newline, which word expansion drops,
//   breaks such a run first;
// - quote removal keeps backslashes, and $variables are replaced unless exactly one
//   backslash stands before the '$';
// - word expansion (with command substitution on) reads what is left, so every special byte
//   is backslash-escaped, a newline goes in single quotes and no two spaces stand together.
std::string swayPathWord(std::string_view path);

} // namespace glimmer
