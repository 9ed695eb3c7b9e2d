#include "listfile/Text.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Utf8, OnlyWellFormedSequencesCount) {
    struct Case {
        std::string bytes;
        std::size_t firstLength;
        bool valid;
    };
    const Case cases[] = {
        {"", 0, true},
        {"a", 1, true},
        {"\xc3\xa9t\xc3\xa9", 2, true},
        {"\xe2\x82\xac", 3, true},          // euro sign
        {"\xf0\x9f\x96\xbc", 4, true},      // a picture frame, past the 16-bit plane
        {"\xf4\x8f\xbf\xbf", 4, true},      // U+10FFFF, the last code point
        {"\xed\x9f\xbf", 3, true},          // U+D7FF, just below the surrogates
        {"\xff\xfe", 0, false},             // bytes of no sequence
        {"\x80", 0, false},                 // a stray continuation byte
        {"\xc3", 0, false},                 // cut short
        {"\xc3(", 0, false},                // a continuation byte missing
        {"\xc0\xaf", 0, false},             // "/" overlong
        {"\xe0\x80\xaf", 0, false},         // "/" overlong in three bytes
        {"\xf0\x80\x80\xaf", 0, false},     // and in four
        {"\xed\xa0\x80", 0, false},         // a surrogate
        {"\xf4\x90\x80\x80", 0, false},     // past U+10FFFF
        {"\xf8\x80\x80\x80\x80", 0, false}, // five-byte forms are gone
        {"ok\xff", 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8SequenceLength(c.bytes), c.firstLength) << testing::PrintToString(c.bytes);
        EXPECT_EQ(isUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    }
}

} // namespace
} // namespace glimmer
