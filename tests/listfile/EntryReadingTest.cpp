/*
 * Checks how one line of a list splits into a style prefix and a file name, for the two readers
 * that treat it differently. A table runs each entry through both readers and compares the
 * results; the later tests tie letters to styles and check that a written prefix reads back. The
 * changer accepts any one-character prefix and folds its case, while the slideshow knows just a
 * lower-case m or t and otherwise takes the whole trimmed entry as the file name.
 */
#include "listfile/EntryReading.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

// One entry with the result expected from each reader. For "M, /pics/sea.jpg" the changer gives
// "m" and the bare path, but the slideshow gives Normal and the entry with its prefix still on.
struct EntryCase {
    const char* entry;
    // A string and not a char, because a prefix such as é takes two bytes in UTF-8. An entry
    // without a prefix gives "n".
    const char* changerLetter;
    const char* changerFile;
    Style slideshowStyle;
    const char* slideshowFile;
};

// Both readings of the same entry, side by side: they differ by design.
const EntryCase kCases[] = {
    {"/pics/sea.jpg", "n", "/pics/sea.jpg", Style::Normal, "/pics/sea.jpg"},
    {"m, /pics/sea.jpg", "m", "/pics/sea.jpg", Style::MirrorTiled, "/pics/sea.jpg"},
    {"t, /pics/sea.jpg", "t", "/pics/sea.jpg", Style::Tiled, "/pics/sea.jpg"},
    {"M, /pics/sea.jpg", "m", "/pics/sea.jpg", Style::Normal, "M, /pics/sea.jpg"},
    {"T, /pics/sea.jpg", "t", "/pics/sea.jpg", Style::Normal, "T, /pics/sea.jpg"},
    {"x, /pics/sea.jpg", "x", "/pics/sea.jpg", Style::Normal, "x, /pics/sea.jpg"},
    {"  /pics/sea.jpg  ", "n", "/pics/sea.jpg", Style::Normal, "/pics/sea.jpg"},
    {"m,/pics/sea.jpg", "m", "/pics/sea.jpg", Style::MirrorTiled, "/pics/sea.jpg"},
    {" m , /pics/a.jpg", "m", "/pics/a.jpg", Style::Normal, "m , /pics/a.jpg"},
    // An unprefixed path with a comma stays whole for the changer too.
    {"/home/me/Holiday, June/sea.jpg", "n", "/home/me/Holiday, June/sea.jpg", Style::Normal,
     "/home/me/Holiday, June/sea.jpg"},
    {"m, /home/me/Holiday, June/sea.jpg", "m", "/home/me/Holiday, June/sea.jpg", Style::MirrorTiled,
     "/home/me/Holiday, June/sea.jpg"},
    {"t,", "t", "", Style::Tiled, ""},
    {"", "n", "", Style::Normal, ""},
    {"   ", "n", "", Style::Normal, ""},
    {", /a.jpg", "n", ", /a.jpg", Style::Normal, ", /a.jpg"},
    // A one-character prefix that is a multi-byte character is still one character.
    {"\xc3\xa9, /a.jpg", "\xc3\xa9", "/a.jpg", Style::Normal, "\xc3\xa9, /a.jpg"},
    {"\xff\xfe, /a.jpg", "n", "\xff\xfe, /a.jpg", Style::Normal, "\xff\xfe, /a.jpg"},
    // No UTF-8 sequence starts with 0xf8 to 0xff: three bytes, so no prefix.
    {"\xf8\x80\x80, /a.jpg", "n", "\xf8\x80\x80, /a.jpg", Style::Normal, "\xf8\x80\x80, /a.jpg"},
    {"/bytes/\xff\xfe.jpg", "n", "/bytes/\xff\xfe.jpg", Style::Normal, "/bytes/\xff\xfe.jpg"},
};

// The trace names the entry, since a failed comparison alone would not tell which row of the table
// it came from.
TEST(EntryReading, ChangerAndSlideshowReadEveryCaseAsDesigned) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.entry);
        const auto changer = readEntryForChanger(c.entry);
        EXPECT_EQ(changer.letter, c.changerLetter);
        EXPECT_EQ(changer.fileName, c.changerFile);
        const auto slideshow = readEntryForSlideshow(c.entry);
        EXPECT_EQ(slideshow.style, c.slideshowStyle);
        EXPECT_EQ(slideshow.fileName, c.slideshowFile);
    }
}

// An unknown letter such as x is kept as the letter but counts as Normal, the same as no prefix.
// Both Tiled and MirrorTiled tile.
TEST(EntryReading, LetterDecidesStyleAndTiling) {
    EXPECT_EQ(readEntryForChanger("m, /a").style(), Style::MirrorTiled);
    EXPECT_EQ(readEntryForChanger("t, /a").style(), Style::Tiled);
    EXPECT_EQ(readEntryForChanger("x, /a").style(), Style::Normal);
    EXPECT_EQ(readEntryForChanger("/a").style(), Style::Normal);
    EXPECT_TRUE(styleTiles(Style::Tiled));
    EXPECT_TRUE(styleTiles(Style::MirrorTiled));
    EXPECT_FALSE(styleTiles(Style::Normal));
}

// Guards the agreement between stylePrefix and the two readers: a change to the written form that
// either reader does not follow fails here.
TEST(EntryReading, PrefixWrittenForEachStyleReadsBackAsThatStyle) {
    const std::pair<Style, const char*> styles[] = {
        {Style::Normal, "n"}, {Style::MirrorTiled, "m"}, {Style::Tiled, "t"}};
    for (const auto& [style, letter] : styles) {
        // The path has a comma of its own, so the entry must be split at the first comma and no
        // later one.
        const std::string entry = std::string(stylePrefix(style)) + "/p/x, y.jpg";
        EXPECT_EQ(readEntryForChanger(entry).style(), style) << entry;
        EXPECT_EQ(readEntryForChanger(entry).fileName, "/p/x, y.jpg");
        EXPECT_EQ(readEntryForChanger(entry).letter, letter) << entry;
        EXPECT_EQ(readEntryForSlideshow(entry).style, style) << entry;
    }
}

} // namespace
} // namespace glimmer
