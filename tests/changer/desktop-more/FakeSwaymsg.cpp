// Stands in for the compositor's command client. It joins its arguments as the client does,
// splits and unquotes them as the compositor's command parser does, and expands a background
// path as the compositor does (word expansion, here without command substitution so that a
// path that would run a command fails instead). It writes what the compositor would run to
// the file named by FAKE_SWAYMSG_OUT: one record per command ended by 0x1E, fields separated by NUL
// bytes.
#include <wordexp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const spaces = " \f\n\r\t\v";

// Splits at unquoted, unescaped delimiters; quotes and backslashes stay in the pieces.
std::vector<std::string> split(const std::string& text, const char* delimiters) {
    std::vector<std::string> pieces;
    std::string piece;
    bool inDouble = false, inSingle = false, escaped = false;
    for (char c : text) {
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"' && !inSingle) {
            inDouble = !inDouble;
        } else if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
        } else if (!inDouble && !inSingle && std::strchr(delimiters, c)) {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
            continue;
        }
        piece += c;
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

// Drops the quote characters that are not escaped; backslashes stay.
std::string unquote(const std::string& word) {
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
        escaped = c == '\\' ? !escaped : false;
        out += c;
    }
    return out;
}

// The compositor's $variables, from FAKE_SWAYMSG_VARS ("$name=value" a line). A '$' right
// after exactly one backslash is left alone; after two, the backslash is escaped and the
// variable is replaced.
std::string replaceVariables(std::string word) {
    const char* vars = std::getenv("FAKE_SWAYMSG_VARS");
    std::vector<std::pair<std::string, std::string>> table;
    for (const std::string& line : split(vars ? vars : "", "\n")) {
        auto eq = line.find('=');
        if (eq != std::string::npos)
            table.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    for (size_t at = 0; (at = word.find('$', at)) != std::string::npos;) {
        bool escaped = at >= 1 && word[at - 1] == '\\' && !(at >= 2 && word[at - 2] == '\\');
        bool replaced = false;
        for (const auto& [name, value] : table) {
            if (!escaped && word.compare(at, name.size(), name) == 0) {
                word.replace(at, name.size(), value);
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

bool isMode(const std::string& word) {
    for (const char* mode : {"stretch", "center", "fill", "fit", "tile", "solid_color"})
        if (strcasecmp(word.c_str(), mode) == 0)
            return true;
    return false;
}

std::string join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

// The compositor's path expansion: a backslash between two spaces, then word expansion.
bool expand(std::string path, std::string* result) {
    for (size_t at; (at = path.find("  ")) != std::string::npos;)
        path.insert(at + 1, "\\");
    wordexp_t words{};
    if (wordexp(path.c_str(), &words, WRDE_NOCMD) != 0 || words.we_wordc == 0) {
        wordfree(&words);
        return false;
    }
    std::vector<std::string> list(words.we_wordv, words.we_wordv + words.we_wordc);
    wordfree(&words);
    *result = join(list, 0, list.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string joined = join(args, 0, args.size());
    std::string out;
    for (const std::string& command : split(joined, ";,")) {
        std::vector<std::string> words = split(command, spaces);
        if (words.empty())
            continue;
        for (size_t i = 1; i < words.size(); ++i)
            if (words[i][0] == '"' || words[i][0] == '\'')
                words[i] = unquote(words[i]);
        for (size_t i = 1; i < words.size(); ++i)
            words[i] = replaceVariables(words[i]);
        std::string record = words[0];
        if (words[0] == "output" && words.size() >= 5 && words[2] == "bg") {
            size_t mode = 3;
            while (mode < words.size() && !isMode(words[mode]))
                ++mode;
            std::string path;
            if (mode == words.size() || mode == 3)
                path = "<no path>";
            else if (words[mode] == "solid_color")
                path = join(words, 3, mode);
            else if (!expand(join(words, 3, mode), &path))
                path = "<refused>";
            record += std::string(1, '\0') + words[1] + '\0' + path + '\0' +
                      (mode < words.size() ? words[mode] : "");
        } else {
            record += '\0' + join(words, 1, words.size());
        }
        out += record + '\x1e';
    }
    const char* file = std::getenv("FAKE_SWAYMSG_OUT");
    if (FILE* f = file ? std::fopen(file, "wb") : nullptr) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
    return 0;
}
