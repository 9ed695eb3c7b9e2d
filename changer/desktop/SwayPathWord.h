#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// The path as one double-quoted word of the compositor's command language, built for the
// three readings it goes through there:
// - the command list splitter (sway 1.7) keeps an escape in force across quote, backslash
//   and separator bytes that follow one another at once, so a '"' escaped after an odd run of
//   backslashes would end the word early; an expansion that is always empty
//   ("${glimmer:+}") breaks such a run first;
// - quote removal keeps backslashes, and $variables are replaced unless exactly one
//   backslash stands before the '$';
// - word expansion (with command substitution on) reads what is left, so every special byte
//   is backslash-escaped and no two spaces stand together.
// The compositor turns every line break of a command it receives into a ';', so no word can
// carry one: the path has none (nor a zero byte).
std::string swayPathWord(std::string_view path);

} // namespace glimmer
