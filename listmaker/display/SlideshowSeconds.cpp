/*
 * Reads a number from the start of a text in two steps: it copies the accepted characters into a
 * clean string, then converts that string and rounds and limits the value. Whatever follows the
 * number is ignored.
 */
#include "listmaker/display/SlideshowSeconds.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace glimmer {

namespace {

// Compares characters directly, so the locale plays no part and negative char values are harmless.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// For example, " -1.5e1 sec" is copied as "-1.5e1" and gives -15.
int readSeconds(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    // A plus sign is skipped but not copied, because std::from_chars does not accept one.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point has no digits and ends here, while ".5" and "5." go on.
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it ("1e" is 1).
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == '+' || text[j] == '-')
            exponent += text[j++];
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                exponent += text[j++];
            number += exponent;
        }
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    else if (result.ec != std::errc())
        return 0;
    // The default rounding mode takes a half to the even neighbour.
    const double rounded = std::nearbyint(value);
    constexpr double most = INT_MAX / 1000;
    // Limited before the cast, since converting a double outside int's range is undefined.
    if (rounded > most)
        return static_cast<int>(most);
    if (rounded < -most)
        return -static_cast<int>(most);
    return static_cast<int>(rounded);
}

} // namespace glimmer
