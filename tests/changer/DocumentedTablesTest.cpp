// The manual page and the README repeat the program's own tables: the picture extensions,
// the desktop names and the failures. Each is read back from the text and held to the table,
// so that neither can drift from what the program does.
#include "changer/PictureNames.h"
#include "changer/desktop/DesktopChooser.h"
#include "platform/failure/Failure.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace glimmer {
namespace {

// Without the environment variable the path is taken from the working folder.
std::string sourceFile(const std::string& name) {
    const char* top = std::getenv("GLIMMER_SOURCE_DIR");
    return test::readBytes(std::string(top ? top : ".") + "/" + name);
}

// The text from the first `from` on up to the next `to` after it.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // The result begins with `from` itself and stops before `to`. When `from` is missing it is
    // empty; when `to` is missing it runs to the end of the text.
    const auto start = text.find(from);
    if (start == std::string::npos)
        return "";
    const auto end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A line break at the very end adds no empty last line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Only lower-case ASCII letters and digits count, and an empty word is refused although all_of
// would accept it.
bool isNameWord(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The words that the manual page's ".B WORD" and ".BR WORD ..." lines set in bold.
std::vector<std::string> boldWords(const std::string& text) {
    std::vector<std::string> words;
    for (const std::string& line : linesOf(text)) {
        // At most one macro fits a line, since ".BR " has an R where ".B " has its blank. With no
        // further blank in the line, the length passed to substr is huge and is cut at the line's
        // end.
        for (const std::string macro : {".B ", ".BR "}) {
            if (line.starts_with(macro))
                words.push_back(
                    line.substr(macro.size(), line.find(' ', macro.size()) - macro.size()));
        }
    }
    return words;
}

// The words in `backticks`.
std::vector<std::string> codeWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string piece;
    // Splitting at each backtick makes the pieces alternate between outside and inside: "a `b` c"
    // gives "a ", "b" and " c". A text that starts with a backtick yields an empty first piece,
    // which keeps the alternation right.
    for (bool inside = false; std::getline(in, piece, '`'); inside = !inside) {
        if (inside)
            words.push_back(piece);
    }
    return words;
}

// Order and duplicates survive, so the comparisons in the tests also hold the documents to the
// order of the tables.
std::vector<std::string> keep(const std::vector<std::string>& words,
                              bool (*test)(const std::string&)) {
    std::vector<std::string> kept;
    std::copy_if(words.begin(), words.end(), std::back_inserter(kept), test);
    return kept;
}

bool isExtension(const std::string& word) {
    return word.size() > 1 && word[0] == '.' && isNameWord(word.substr(1));
}

std::vector<std::string> strings(const auto& table) {
    return std::vector<std::string>(table.begin(), table.end());
}

std::map<int, std::string> failureTable() {
    std::map<int, std::string> table;
    for (const int number : kFailureNumbers)
        table[number] = failureDescription(number);
    return table;
}

TEST(DocumentedTables, TheManualPageListsWhatTheProgramGoesBy) {
    const std::string page = sourceFile("man/glimmerfold.1.in");
    const std::string extensions = between(page, "A path ending in", "(any letter case)");
    // If the opening phrase is reworded, the section comes back empty and the comparison fails,
    // unless the table is empty too.
    EXPECT_EQ(keep(boldWords(extensions), isExtension), strings(kPictureExtensions));

    const std::string desktops = between(page, "The desktop to set:", "Unset or unknown");
    EXPECT_EQ(keep(boldWords(desktops), isNameWord), strings(desktopNames()));

    // .B 75 \(aqPath/File access error\(aq
    std::map<int, std::string> failures;
    const std::string quote = "\\(aq";
    for (const std::string& line : linesOf(page)) {
        // The search starts behind ".B ", so this is the blank after the number. A line too short
        // for that gives npos, which the condition below rejects before it does iterator
        // arithmetic.
        const auto space = line.find(' ', 3);
        if (!line.starts_with(".B ") || space == std::string::npos ||
            !std::all_of(line.begin() + 3, line.begin() + long(space), ::isdigit) ||
            line.compare(space + 1, quote.size(), quote) != 0 || !line.ends_with(quote))
            continue;
        // In the line shown above, the blank is at 5, so the text starts at 5 + 1 + 4 = 10. The
        // line has 36 characters, which leaves 36 - 4 - 10 = 22 for the description.
        const auto from = space + 1 + quote.size();
        failures[std::stoi(line.substr(3, space - 3))] =
            line.substr(from, line.size() - quote.size() - from);
    }
    // Comparing whole maps catches a failure absent from the page as well as one the program does
    // not have.
    EXPECT_EQ(failures, failureTable());
}

// The List Maker shows a failure by its description alone.
TEST(DocumentedTables, TheListMakersManualPageNamesFailuresByTheirDescriptions) {
    const std::string page = sourceFile("man/glimmerlist.1.in");
    // The inner call cuts off what precedes ".RS". The outer one has already stopped before ".RE",
    // so the inner one runs to the end of its text.
    const std::string failures = between(between(page, ".I DESCRIPTION", ".RE"), ".RS", ".RE");
    std::vector<std::string> known;
    for (const int number : kFailureNumbers)
        known.push_back(failureDescription(number));
    // Counted so that the test cannot pass just because no line was recognised.
    int shown = 0;
    for (const std::string& line : linesOf(failures)) {
        if (!line.starts_with(".B \"") || !line.ends_with('"'))
            continue;
        ++shown;
        // Drops the four characters of the opening and the closing quote.
        const std::string description = line.substr(4, line.size() - 5);
        EXPECT_NE(std::find(known.begin(), known.end(), description), known.end()) << description;
    }
    EXPECT_GT(shown, 0);
}

TEST(DocumentedTables, TheReadmeListsWhatTheProgramGoesBy) {
    const std::string readme = sourceFile("README.md");
    const std::string pictureMode = between(readme, "`glimmerfold PICTURE` (", ")");
    EXPECT_EQ(keep(codeWords(pictureMode), isExtension), strings(kPictureExtensions));

    const std::string desktops = between(readme, "the desktop to set:", "; unset");
    EXPECT_EQ(keep(codeWords(desktops), isNameWord), strings(desktopNames()));

    // The table of messages shows some failures: each as the program words it.
    int shown = 0;
    // Moves on by one character from each hit, so a skipped "Error " cannot stop the scan.
    for (std::size_t at = readme.find("Error "); at != std::string::npos;
         at = readme.find("Error ", at + 1)) {
        const auto quote = readme.find(" '", at);
        const auto end = readme.find('\'', quote + 2);
        // For "Error 75 '" at position 0 the quote is found at 8, which gives two characters from
        // 6 on, "75". For "Error '" the length wraps round and the rest of the text is taken; its
        // apostrophe fails the digit check.
        const std::string number = readme.substr(at + 6, quote - at - 6);
        if (quote == std::string::npos || end == std::string::npos || number.empty() ||
            !std::all_of(number.begin(), number.end(), ::isdigit))
            continue;
        ++shown;
        // A number the program does not know looks up as an empty text and so fails against the
        // wording shown.
        EXPECT_EQ(failureTable()[std::stoi(number)], readme.substr(quote + 2, end - quote - 2))
            << number;
    }
    EXPECT_GT(shown, 0);
}

} // namespace
} // namespace glimmer
