/*
 * Checks how typed text becomes whole seconds; text without a leading number gives 0, and 1e9 is
 * held at 2147483, the largest count whose milliseconds still fit a 32-bit int.
 */
#include "listmaker/display/SlideshowSeconds.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(SlideshowSeconds, ReadsANumberFromTheStartAndRoundsHalfToEven) {
    const std::pair<const char*, int> cases[] = {
        {"4", 4},   {"32", 32}, {"0", 0},    {"-5", -5}, {"", 0},     {"ab", 0},  {".5", 0},
        {"1.5", 2}, {"2.5", 2}, {"3.5", 4},  {"0.6", 1}, {"7x", 7},   {" 9", 9},  {"+3", 3},
        {"-", 0},   {".", 0},   {"1e1", 10}, {"2e", 2},  {"-0.4", 0}, {"99", 99}, {"1e9", 2147483},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(readSeconds(text), seconds) << '"' << text << '"';
}

} // namespace
} // namespace glimmer
