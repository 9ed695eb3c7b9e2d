/*
 * Checks that list files survive being written, stored and read again byte for byte, and that
 * reading cleans up untidy ones. Line one holds the bitmap path and the lines after it hold
 * entries. formatList builds the bytes, readListForListMaker takes them apart, and the caseKey
 * passed to it decides which entries count as repeats.
 */
#include "listfile/ListReader.h"
#include "listfile/ListWriter.h"
#include "listfile/Text.h"
#include "listmaker/list/CaseKey.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFileReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

using test::TempDir;

TEST(Lines, SplitAtEveryLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF and CRLF each end one line, and an end at the very end of the text adds no empty
    // line. So "a\r\r\nb" is "a", an empty line ended by CRLF, then "b". The NUL case needs an
    // explicit length, or the string would stop after "a".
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
        EXPECT_EQ(splitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// The paths include bytes that are not UTF-8, which a detour through a Unicode string would
// damage.
TEST(ListFile, WriteThenReadKeepsEveryByte) {
    const std::vector<std::string> entries = {"m, /pics/sea.jpg", "t, /pics/caf\xc3\xa9.gif",
                                              "/raw/\xff\xfe\x80.jpg",
                                              "/home/me/Holiday, June/sea.jpg", "m, /a b/c.ico"};
    // The views point into entries, which must stay unchanged while they are in use.
    std::vector<std::string_view> views(entries.begin(), entries.end());
    const std::string bitmap = "/home/me/.local/share/glimmerfold/Pim \xfe.bmp";
    const std::string bytes = formatList(bitmap, views);
    EXPECT_EQ(bytes.substr(0, bitmap.size() + 2), bitmap + "\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    TempDir dir;
    writeFileAtomically(dir.file("list.txt"), bytes);
    const auto list =
        readListForListMaker(readWholeFile(dir.file("list.txt"), kListSizeCap), caseKey);
    EXPECT_EQ(list.bitmapPath, bitmap);
    EXPECT_EQ(list.entries, entries);
    // Formatting what was read must give the same bytes, so loading and saving a list without
    // edits changes nothing.
    EXPECT_EQ(formatList(list.bitmapPath,
                         std::vector<std::string_view>(list.entries.begin(), list.entries.end())),
              bytes);
}

// Six lines hold an entry once the blank ones are skipped, and three stay. "M, /A.JPG" and the
// last line repeat the first key, and the upper-case café repeats the lower-case one; "t, /a.jpg"
// stays because the prefix is part of the key.
TEST(ListFile, ListMakerReadingTrimsSkipsEmptyAndDropsRepeatedKeys) {
    const std::string bytes = "  /bitmap path.bmp \n"
                              "  m, /a.jpg  \r\n"
                              "\r\n"
                              "   \n"
                              "M, /A.JPG\r"
                              "t, /a.jpg\n"
                              "/caf\xc3\xa9.jpg\n"
                              "/CAF\xc3\x89.jpg\n"
                              "m, /a.jpg";
    const auto list = readListForListMaker(bytes, caseKey);
    // Line one keeps its spaces, since a file name may begin or end with one.
    EXPECT_EQ(list.bitmapPath, "  /bitmap path.bmp ");
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{"m, /a.jpg", "t, /a.jpg", "/caf\xc3\xa9.jpg"}));
}

TEST(ListFile, OnlyLineOneOrNothing) {
    EXPECT_TRUE(readListForListMaker("/x.bmp\r\n", caseKey).entries.empty());
    // An empty first line still counts as the bitmap path; /a.jpg must not move up into its place.
    EXPECT_EQ(readListForListMaker("\r\n/a.jpg\r\n", caseKey).bitmapPath, "");
    const auto empty = readListForListMaker("", caseKey);
    EXPECT_EQ(empty.bitmapPath, "");
    EXPECT_TRUE(empty.entries.empty());
}

TEST(CaseKey, FoldsUnicodeForUtf8AndAsciiOtherwise) {
    EXPECT_EQ(caseKey("M, /A.JPG"), caseKey("m, /a.jpg"));
    EXPECT_EQ(caseKey("/CAF\xc3\x89"), caseKey("/caf\xc3\xa9"));
    // A stray 0xff makes the text invalid UTF-8, so just the ASCII letters fold. The bad bytes
    // stay distinct, or two different files would share a key.
    EXPECT_EQ(caseKey("/X\xff"), caseKey("/x\xff"));
    EXPECT_NE(caseKey("/x\xff"), caseKey("/x\xfe"));
    EXPECT_NE(caseKey("t, /a"), caseKey("m, /a"));
}

} // namespace
} // namespace glimmer
