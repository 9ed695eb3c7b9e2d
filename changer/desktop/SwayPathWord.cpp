#include "changer/desktop/SwayPathWord.h"

#include <cstring>

namespace glimmer {

namespace {

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("/._-+=:@%", c) != nullptr || c >= 0x80;
}

// The bytes the command list splitter stops at; any other byte ends its escape.
bool splitterLooksAt(char c) {
    return c == '"' || c == '\'' || c == '\\' || c == ';' || c == ',';
}

} // namespace

std::string swayPathWord(std::string_view path) {
    std::string word = "\"";
    // Backslashes since the last byte the splitter passes over: an odd count means it takes
    // the next backslash as escaped.
    int run = 0;
    auto put = [&](std::string_view bytes) {
        for (char c : bytes) {
            word += c;
            if (c == '\\')
                ++run;
            else if (!splitterLooksAt(c))
                run = 0;
        }
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char ch = path[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c != 0 && plain(c)) {
            put(std::string_view(&ch, 1));
        } else if (c == '"') {
            // An expansion that is always empty: the splitter passes over its bytes, which
            // ends the run, and word expansion leaves nothing of it.
            if (run % 2 != 0)
                put("${glimmer:+}");
            put("\\\"");
        } else if (c == '\\' && i + 1 < path.size() && path[i + 1] == '$') {
            // "\\\$" would leave the '$' after two backslashes, open to variable replacement.
            put("'\\'");
        } else {
            put("\\");
            put(std::string_view(&ch, 1));
        }
    }
    word += '"';
    return word;
}

} // namespace glimmer
