#pragma once

#include <string_view>

namespace glimmer {

// The seconds field read as a number from its start (blanks skipped, then a sign, digits, a
// decimal point, an exponent; a text that does not begin with a number reads as 0), rounded
// to the nearest whole number with a half going to the even neighbour. Very large values are
// held where seconds × 1000 still fits an int.
int readSeconds(std::string_view text);

} // namespace glimmer
