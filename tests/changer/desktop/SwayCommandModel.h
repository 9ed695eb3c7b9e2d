#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmer::test {

// How the compositor (sway 1.7, as Debian 12 ships it) reads a command line sent by its
// client, step by step, so that the fake client and the fuzz target check our words against
// the same behaviour as the real one.
using SwayVariables = std::vector<std::pair<std::string, std::string>>;

// What the compositor makes of a command it receives over its socket: each line break right
// after a line's text becomes ';' (further ones in a row stay).
std::string swayReceive(std::string_view payload);

// The command list split at ';' and ',' outside quotes. Like the compositor's own splitter,
// an escape stays in force across a run of quote, backslash and separator bytes that follow
// each other at once: only a byte outside that set ends it. Empty commands are dropped.
std::vector<std::string> swaySplitCommands(std::string_view text);

// One command split into words at blanks outside quotes and brackets.
std::vector<std::string> swaySplitWords(std::string_view command);

// A word's quote characters that no backslash escapes are removed; backslashes stay.
std::string swayStripQuotes(std::string_view word);

// The compositor's $variables replaced: a '$' after exactly one backslash stays, "$$" is one
// '$', otherwise the first variable whose name starts there is put in.
std::string swayReplaceVariables(std::string word, const SwayVariables& variables);

// A background path as the compositor expands it: a backslash between two spaces, then
// word expansion, the words joined by spaces. The real one runs command substitutions; here
// such a path is refused (nullopt), as is one with a syntax error.
std::optional<std::string> swayExpandPath(std::string path);

// The commands the compositor would run for one client command line received over its
// socket: each command's words
// after quoting and variables; for "output NAME bg ...", the words are "output", NAME, the
// expanded path (or "<refused>") and the mode.
std::vector<std::vector<std::string>> swayCommands(std::string_view text,
                                                   const SwayVariables& variables);

} // namespace glimmer::test
