/*
 * Checks the ordered list of entries with unique keys: adding, removing by key, and reading by
 * position or by walking. Two helpers copy the list out through forEach and through item, and
 * comparing them shows whether both ways of reading agree after removals.
 */
#include "listmaker/BackgroundList.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmer {
namespace {

std::vector<std::string> walk(const BackgroundList& list) {
    std::vector<std::string> out;
    list.forEach([&](const std::string& entry) { out.push_back(entry); });
    return out;
}

// Positions run from 1 to count(), not from 0.
std::vector<std::string> byPosition(const BackgroundList& list) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= list.count(); ++i)
        out.push_back(list.item(i));
    return out;
}

TEST(BackgroundList, KeysIgnoreLetterCaseAndTheFirstStays) {
    struct Case {
        std::string first, second;
        bool same;
    };
    const Case cases[] = {
        {"m, /p/Sea.jpg", "M, /P/SEA.JPG", true},
        {"m, /p/sea.jpg", "t, /p/sea.jpg", false},
        {"/p/\xc3\x89t\xc3\xa9.jpg", "/p/\xc3\xa9T\xc3\x89.JPG", true}, // Été, éTÉ
        {"/p/\xe9t\xe9.jpg", "/p/\xc9T\xc9.JPG", false}, // Latin-1 bytes: ASCII folding only
        {"/p/\xe9t\xe9.jpg", "/P/\xe9T\xe9.JPG", true},
    };
    for (const auto& c : cases) {
        BackgroundList list;
        EXPECT_TRUE(list.add(c.first));
        // A refused add leaves the first spelling in place. contains is true either way, because
        // the second entry is either a repeat or has just been added.
        EXPECT_EQ(list.add(c.second), !c.same) << c.second;
        EXPECT_TRUE(list.contains(c.second));
        EXPECT_EQ(list.item(1), c.first);
        EXPECT_EQ(list.count(), c.same ? 1u : 2u);
    }
}

TEST(BackgroundList, RemovalByKeyKeepsTheOrderOfTheRest) {
    BackgroundList list;
    for (const char* entry : {"a", "b", "c", "d", "e"})
        list.add(entry);
    // Removal goes by key, so "B" takes out "b", and a second try finds nothing.
    EXPECT_TRUE(list.remove("B"));
    EXPECT_FALSE(list.remove("b"));
    EXPECT_TRUE(list.remove("e"));
    EXPECT_EQ(walk(list), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(byPosition(list), walk(list));
    // A removed key can come back; it goes to the end.
    EXPECT_TRUE(list.add("B"));
    EXPECT_TRUE(list.remove("a"));
    EXPECT_EQ(byPosition(list), (std::vector<std::string>{"c", "d", "B"}));
    EXPECT_EQ(walk(list), byPosition(list));
    EXPECT_FALSE(list.contains("a"));
}

TEST(BackgroundList, PositionsOutsideTheListFail) {
    BackgroundList list;
    list.add("a");
    // With one entry, 0 and 2 are the nearest positions on either side of the valid range.
    for (std::size_t position : {std::size_t(0), std::size_t(2)}) {
        try {
            list.item(position);
            // Reached just when item did not throw; without it the test would pass with no failure
            // raised.
            ADD_FAILURE() << position;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), Failure::InvalidCall);
        }
    }
}

TEST(BackgroundList, RemovalsInterleavedWithReadsStayInStep) {
    // Every third entry goes, with reads by position in between, against a plain vector.
    BackgroundList list;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        list.add("e" + std::to_string(i));
        expected.push_back("e" + std::to_string(i));
    }
    // Going from the back keeps entry number i at index i of the vector: once 299 is gone, 296
    // still sits at 296. The loop ends at 2, with 100 entries removed and 200 left.
    for (int i = 299; i >= 0; i -= 3) {
        ASSERT_TRUE(list.remove("E" + std::to_string(i)));
        expected.erase(expected.begin() + i);
        // Reading right after each removal catches positions that were not brought up to date.
        // After e299 goes, the last entry must be e298, and it stays so when e296 goes.
        ASSERT_EQ(list.item(list.count()), expected.back());
    }
    EXPECT_EQ(byPosition(list), expected);
    EXPECT_EQ(walk(list), expected);
}

} // namespace
} // namespace glimmer
