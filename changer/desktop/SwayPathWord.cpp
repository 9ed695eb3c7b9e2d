#include "changer/desktop/SwayPathWord.h"

#include <cstring>

namespace glimmer {

namespace {

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("/._-+=:@%", c) != nullptr || c >= 0x80;
}

} // namespace

std::string swayPathWord(std::string_view path) {
    std::string word = "\"";
    for (char ch : path) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c != 0 && plain(c)) {
            word += ch;
        } else if (c == '\n') {
            // A backslash before a newline would join lines instead.
            word += "'\n'";
        } else if (c == '$') {
            // The command parser replaces its own $variables unless one backslash stands
            // right before the '$'; quotes keep that from depending on the byte before.
            word += "'$'";
        } else {
            word += '\\';
            word += ch;
        }
    }
    word += '"';
    return word;
}

} // namespace glimmer
