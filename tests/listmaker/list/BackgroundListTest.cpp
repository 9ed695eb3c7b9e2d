/*
 * Checks BackgroundList as an ordered set of texts: keys compare without regard to letter case,
 * the first spelling is kept, and the rest hold their order when one goes. The list is read in two
 * ways, by forEach and by position, and both must agree after adds and removals. The longer tests
 * run the same steps on a plain vector and compare the two. Positions count from 1.
 */
#include "listmaker/list/BackgroundList.h"
#include "platform/failure/Failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

namespace glimmer {
namespace {

std::vector<std::string> walk(const BackgroundList& list) {
    std::vector<std::string> out;
    list.forEach([&](const std::string& entry) { out.push_back(entry); });
    return out;
}

// Reads through item(), from 1 up to and including count(), so a walk and the positions can be
// checked against each other.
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
    // contains() must hold for the second text either way: as a match for the first, or as an
    // entry of its own. Position 1 keeps the first spelling.
    for (const auto& c : cases) {
        BackgroundList list;
        EXPECT_TRUE(list.add(c.first));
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
    EXPECT_TRUE(list.remove("B"));
    // "B" took the entry away already, so the same key in the other case finds nothing.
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
    // With one entry, 1 is the only valid position; 0 and 2 are its nearest neighbours on either
    // side.
    for (std::size_t position : {std::size_t(0), std::size_t(2)}) {
        try {
            list.item(position);
            // Reached only if item() did not throw. An exception of another type passes the catch
            // and fails the test too.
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
        // Appended, not "e" + ...: GCC 12 warns of a false overlap there at -O3 (bug 105329).
        const std::string entry = std::string("e").append(std::to_string(i));
        list.add(entry);
        expected.push_back(entry);
    }
    // Going down from 299 keeps i equal to the entry's index in the vector, because only later
    // ones have gone. The upper-case "E" makes each removal depend on folding as well.
    for (int i = 299; i >= 0; i -= 3) {
        ASSERT_TRUE(list.remove(std::string("E").append(std::to_string(i))));
        expected.erase(expected.begin() + i);
        // Reading the last position after each removal means positions must be right between
        // removals, not just at the end. The first round removes e299 and must find e298.
        ASSERT_EQ(list.item(list.count()), expected.back());
    }
    EXPECT_EQ(byPosition(list), expected);
    EXPECT_EQ(walk(list), expected);
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

TEST(BackgroundList, AKeyThatFoldsToPlainLettersMeetsThem) {
    // KELVIN SIGN and LATIN SMALL LETTER LONG S fold to "k" and "s".
    BackgroundList list;
    EXPECT_TRUE(list.add("/p/kiosk.jpg"));
    // The two texts differ in length, 12 bytes against 15, yet share a key: a shortcut that
    // compares byte lengths first would miss this.
    EXPECT_FALSE(list.add("/p/\xe2\x84\xaaio\xc5\xbfk.jpg"));
    EXPECT_TRUE(list.contains("/P/\xe2\x84\xaaIOSK.JPG"));
    EXPECT_TRUE(list.remove("/p/\xe2\x84\xaaio\xc5\xbfk.jpg"));
    EXPECT_EQ(list.count(), 0u);
}

TEST(BackgroundList, ManyAddsAndRemovalsAgainstAPlainModel) {
    // Removed keys come back and go again, so cells of removed keys pile up between growths.
    BackgroundList list;
    std::vector<std::string> model;
    // A slow linear search with tolower is enough for the model, as the entries made below are
    // plain ASCII.
    const auto has = [&](const std::string& key) {
        for (const auto& entry : model) {
            if (entry.size() == key.size() &&
                std::equal(entry.begin(), entry.end(), key.begin(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                return true;
        }
        return false;
    };
    unsigned seed = 7;
    for (int step = 0; step < 4000; ++step) {
        // The unsigned arithmetic wraps by definition and the seed is fixed, so each run takes the
        // same steps.
        seed = seed * 1103515245u + 12345u;
        // Two spellings of 300 numbers make just 300 keys, so 4000 steps meet duplicates and
        // returning keys often.
        const std::string entry =
            ((seed >> 8) & 1 ? "M, /p/" : "m, /P/") + std::to_string((seed >> 12) % 300) + ".JPG";
        if ((seed >> 20) % 3 == 0) {
            const bool there = has(entry);
            ASSERT_EQ(list.remove(entry), there) << entry;
            // Keys are unique in the model, so this erases exactly one entry.
            if (there)
                std::erase_if(model, [&](const std::string& e) {
                    return e.size() == entry.size() &&
                           std::equal(e.begin(), e.end(), entry.begin(), [](char a, char b) {
                               return std::tolower(a) == std::tolower(b);
                           });
                });
        } else {
            const bool fresh = !has(entry);
            ASSERT_EQ(list.add(entry), fresh) << entry;
            if (fresh)
                model.push_back(entry);
        }
        // Reading every position costs time, so the full comparison runs on every 500th step and
        // once more at the end.
        if (step % 500 == 0) {
            ASSERT_EQ(byPosition(list), model);
        }
    }
    EXPECT_EQ(walk(list), model);
    EXPECT_EQ(byPosition(list), model);
}

TEST(BackgroundList, RemovingByPositionIsRemovingTheTextThere) {
    BackgroundList list;
    for (const char* entry : {"a", "b", "c", "d", "e"})
        list.add(entry);
    list.remove("a"); // a gap before the positions are read
    // After "a" is gone, positions 1 to 4 are b, c, d and e. All the numbers refer to the list as
    // it was before the call: 4, 1 and 2 take e, b and c, the second 2 counts for nothing, and 9
    // and 0 are passed over, which makes 3.
    EXPECT_EQ(list.removePositions({4, 1, 9, 0, 2, 2}), 3u);
    EXPECT_EQ(byPosition(list), std::vector<std::string>{"d"});
    EXPECT_FALSE(list.contains("E"));
    EXPECT_TRUE(list.add("e"));
    EXPECT_EQ(walk(list), (std::vector<std::string>{"d", "e"}));
}

// Removed texts keep their room for later adds; an add must still hold its own text only.
TEST(BackgroundList, AddsAfterRemovalsHoldTheirOwnTextsWhateverTheirLength) {
    BackgroundList list;
    const std::string longer(100, 'x');
    const std::string shorter = "/pictures/a rather long name.jpg";
    for (int i = 0; i < 4; ++i)
        list.add(shorter + std::to_string(i));
    list.remove(shorter + "1");
    // With "1" gone, the positions hold the names ending in 0, 2 and 3, so 1 and 3 take the first
    // and last of these.
    EXPECT_EQ(list.removePositions({1, 3}), 2u);
    EXPECT_EQ(byPosition(list), (std::vector<std::string>{shorter + "2"}));
    // One character, a hundred, a text just removed and an empty one: shorter than, longer than
    // and as long as the removed texts. The empty text is an entry like the others.
    for (const std::string& entry : {std::string("s"), longer, shorter + "0", std::string()})
        EXPECT_TRUE(list.add(entry)) << entry;
    EXPECT_EQ(byPosition(list),
              (std::vector<std::string>{shorter + "2", "s", longer, shorter + "0", ""}));
    EXPECT_FALSE(list.add("S"));
    EXPECT_TRUE(list.contains(shorter + "0"));
    EXPECT_FALSE(list.contains(shorter + "1"));
}

} // namespace
} // namespace glimmer
