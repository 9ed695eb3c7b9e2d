/*
 * Checks the low-level text helpers: nextLine, driven through a small collecting loop, and
 * trimSpaces.
 */
#include "listfile/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmer {
namespace {

// Collects lines until nextLine returns false. pos carries the place in the text from call to
// call, so it starts at 0 and is left alone here. Each view is copied into a string.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    std::string_view line;
    while (nextLine(bytes, pos, line))
        lines.emplace_back(line);
    return lines;
}

TEST(Lines, SplitAtEveryLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r", {""}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// Tabs stay, as they can be part of a file name.
TEST(Lines, TrimSpacesTakesOnlyTheSpaceCharacter) {
    EXPECT_EQ(trimSpaces("  m, /a b.jpg  "), "m, /a b.jpg");
    EXPECT_EQ(trimSpaces("\t/a.jpg\t"), "\t/a.jpg\t");
    EXPECT_EQ(trimSpaces("   "), "");
}

} // namespace
} // namespace glimmer
