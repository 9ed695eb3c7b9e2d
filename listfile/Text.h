#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glimmer {

// Removes leading and trailing spaces: only the space character by default, as the list's
// readers do; settings files also take tabs and a CR.
std::string_view trimSpaces(std::string_view text, std::string_view spaces = " ");

// ASCII letters made lower case, every other byte left as it is: the one case fold of names
// that are bytes (style letters, picture extensions, list keys outside UTF-8).
inline char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
std::string foldAscii(std::string_view text);
// Whether the two are the same with ASCII letter case folded.
bool sameLetters(std::string_view a, std::string_view b);

// The length of the well-formed UTF-8 sequence that starts `text` (1 to 4), or 0 where none
// starts: an empty text, a stray or missing continuation byte, an overlong form, a surrogate
// or a code point past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text);

// Whether all of `bytes` is well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// Whether `bytes` reads as text, as a list file does: no control characters but tab, line
// ends and form feed. Bytes from 0x80 up are text in any 8-bit code page and in UTF-8.
bool looksLikeText(std::string_view bytes);

// The UTF-8 byte-order mark that some editors put at the start of a text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Finds the next line of `bytes` from `pos`; returns false at the end. On return `pos` is
// past the line end. Lines end at CR LF, lone LF and lone CR; a last line without a line end
// is a line, and the line end after the last line does not start another one.
bool nextLine(std::string_view bytes, std::size_t& pos, std::string_view& line);

} // namespace glimmer
