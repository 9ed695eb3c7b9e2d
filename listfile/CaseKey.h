#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// The key under which the list maker keeps an entry unique: Unicode case folding for valid
// UTF-8, ASCII folding of the bytes otherwise.
std::string caseKey(std::string_view entry);

// True when every byte is below 0x80: then caseKey is plain ASCII folding.
bool foldsAsAscii(std::string_view text);

} // namespace glimmer
