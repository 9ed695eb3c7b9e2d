/*
 * Turns one client command line into the list of commands sway would act on, with swayCommands
 * driving the other functions in a fixed order. Line breaks become separators, the text is cut
 * into commands and then into words, and only after that are quotes removed, variables replaced
 * and background paths expanded. The cutting steps leave quotes and backslashes in the text
 * because the later steps still need them. No state is kept between calls.
 */
#include "SwayCommandModel.h"

#include <strings.h>
#include <wordexp.h>

#include <cstring>

namespace glimmer::test {

namespace {

constexpr std::string_view blanks = " \f\n\r\t\v";

bool isBlank(char c) {
    return blanks.find(c) != std::string_view::npos;
}

// Takes the words from `from` up to but not including `to`; an empty range gives an empty string.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

// The whole word must match, but letter case does not count, so "TILE" is a mode too.
bool isBackgroundMode(const std::string& word) {
    for (const char* mode : {"stretch", "center", "fill", "fit", "tile"})
        if (strcasecmp(word.c_str(), mode) == 0)
            return true;
    return false;
}

} // namespace

std::string swayReceive(std::string_view payload) {
    std::string text(payload);
    // The test looks at payload, not at the text being changed: in "a\n\nb" the second break still
    // sees a break before it and stays, giving "a;\nb". A break at the very start is left alone,
    // and quotes make no difference.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == '\n' && payload[i - 1] != '\n')
            text[i] = ';';
    return text;
}

std::vector<std::string> swaySplitCommands(std::string_view text) {
    auto looksAt = [](char c) {
        return c == '"' || c == '\'' || c == '\\' || c == ';' || c == ',';
    };
    std::vector<std::string> commands;
    std::string command;
    bool inDouble = false, inSingle = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!looksAt(c)) {
            // Only a byte the splitter skips over ends an escape.
            escaped = false;
            command += c;
            continue;
        }
        if (c == '"' && !inSingle && !escaped) {
            inDouble = !inDouble;
        } else if (c == '\'' && !inDouble && !escaped) {
            inSingle = !inSingle;
        } else if (c == '\\') {
            // A second backslash cancels the first, so a separator after two of them splits. In
            // a\";b the escape outlasts the quote and reaches the ';', and the text stays one
            // command.
            escaped = !escaped;
        } else if ((c == ';' || c == ',') && !inDouble && !inSingle && !escaped) {
            commands.push_back(command);
            command.clear();
            continue;
        }
        command += c;
    }
    // The last command has no separator after it, so it is added here; if it is blank, the loop
    // below drops it. Leading blanks are cut, trailing ones stay.
    commands.push_back(command);
    std::vector<std::string> kept;
    for (std::string& c : commands) {
        const auto first = c.find_first_not_of(blanks);
        if (first != std::string::npos)
            kept.push_back(c.substr(first));
    }
    return kept;
}

std::vector<std::string> swaySplitWords(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inDouble = false, inSingle = false, inBrackets = false, escaped = false;
    for (char c : command) {
        if (c == '"' && !inSingle && !escaped) {
            inDouble = !inDouble;
        } else if (c == '\'' && !inDouble && !escaped) {
            inSingle = !inSingle;
        } else if (c == '[' && !inDouble && !inSingle && !inBrackets && !escaped) {
            inBrackets = true;
        } else if (c == ']' && !inDouble && !inSingle && inBrackets && !escaped) {
            inBrackets = false;
        } else if (c == '\\') {
            // The backslash stays in the word, and the continue skips the reset further down that
            // would end the escape at once. Any other byte ends it, unlike in swaySplitCommands.
            escaped = !escaped;
            word += c;
            continue;
        } else if (!inDouble && !inSingle && !inBrackets && !escaped && isBlank(c)) {
            // A run of blanks makes no empty words, while a quoted empty string survives as a word
            // because its quotes are still in it.
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        escaped = false;
        word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

std::string swayStripQuotes(std::string_view word) {
    std::string out;
    bool inDouble = false, inSingle = false, escaped = false;
    for (char c : word) {
        if (c == '\'' && !inDouble && !escaped) {
            inSingle = !inSingle;
            continue;
        }
        if (c == '"' && !inSingle && !escaped) {
            inDouble = !inDouble;
            continue;
        }
        // An escaped quote is copied together with its backslash, and a quote inside the other
        // kind stays: "it's" in double quotes becomes it's.
        escaped = c == '\\' ? !escaped : false;
        out += c;
    }
    return out;
}

std::string swayReplaceVariables(std::string word, const SwayVariables& variables) {
    for (std::size_t at = 0; (at = word.find('$', at)) != std::string::npos;) {
        if (at >= 1 && word[at - 1] == '\\' && !(at >= 2 && word[at - 2] == '\\')) {
            ++at;
            continue;
        }
        if (at + 1 < word.size() && word[at + 1] == '$') {
            // With one '$' erased, the step forward passes the other, so "$$x" ends as "$x" and is
            // not looked up as a variable.
            word.erase(at, 1);
            ++at;
            continue;
        }
        bool replaced = false;
        for (const auto& [name, value] : variables) {
            // Names include their '$' and the first match in list order wins. With $a listed
            // before $ab, the text "$ab" becomes the value of $a followed by b.
            if (word.compare(at, name.size(), name) == 0) {
                word.replace(at, name.size(), value);
                // Moving past the inserted value keeps a '$' inside it from being replaced in
                // turn.
                at += value.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            ++at;
    }
    return word;
}

std::optional<std::string> swayExpandPath(std::string path) {
    for (std::size_t at; (at = path.find("  ")) != std::string::npos;)
        path.insert(at + 1, 1, '\\');
    wordexp_t words{};
    const int status = wordexp(path.c_str(), &words, WRDE_NOCMD);
    if (status != 0 || words.we_wordc == 0) {
        // Only these two results can leave memory to free; after other errors words holds nothing
        // to release.
        if (status == 0 || status == WRDE_NOSPACE)
            wordfree(&words);
        return std::nullopt;
    }
    std::vector<std::string> list(words.we_wordv, words.we_wordv + words.we_wordc);
    wordfree(&words);
    return joined(list, 0, list.size());
}

std::vector<std::vector<std::string>> swayCommands(std::string_view text,
                                                   const SwayVariables& variables) {
    std::vector<std::vector<std::string>> result;
    for (const std::string& command : swaySplitCommands(swayReceive(text))) {
        std::vector<std::string> words = swaySplitWords(command);
        if (words.empty())
            continue;
        // Quotes go only from words that start with one; others keep theirs, and a background path
        // then has them read by wordexp. Variables are replaced afterwards, so single quotes do
        // not protect a '$'.
        if (words[0] != "exec" && words[0] != "exec_always" && words[0] != "mode")
            for (std::size_t i = 1; i < words.size(); ++i)
                if (words[i][0] == '"' || words[i][0] == '\'')
                    words[i] = swayStripQuotes(words[i]);
        for (std::size_t i = 1; i < words.size(); ++i)
            words[i] = swayReplaceVariables(words[i], variables);
        if (words[0] == "output" && words.size() >= 4 && words[2] == "bg") {
            std::vector<std::string> rest(words.begin() + 3, words.end());
            // The colour takes the place of the path in the result and is not expanded.
            if (rest.size() >= 2 && strcasecmp(rest[1].c_str(), "solid_color") == 0) {
                result.push_back({"output", words[1], rest[0], "solid_color"});
                continue;
            }
            std::size_t mode = 0;
            // The path is everything before the first mode word, so "/a b.png fill" works
            // unquoted, but "/my fit pic.png fill" gives the path "/my" and the mode "fit".
            while (mode < rest.size() && !isBackgroundMode(rest[mode]))
                ++mode;
            // Either no mode word was found or it came first, leaving no path.
            if (mode == rest.size() || mode == 0) {
                result.push_back({"output", words[1], "<no path>", ""});
                continue;
            }
            const auto path = swayExpandPath(joined(rest, 0, mode));
            result.push_back({"output", words[1], path ? *path : "<refused>", rest[mode]});
            continue;
        }
        result.push_back(words);
    }
    return result;
}

} // namespace glimmer::test
