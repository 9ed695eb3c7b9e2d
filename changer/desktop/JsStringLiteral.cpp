#include "changer/desktop/JsStringLiteral.h"

#include <glib.h>

#include <cstdio>

namespace glimmer {

namespace {

void appendUnit(std::string& out, unsigned unit) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", unit & 0xFFFFu);
    out += buffer;
}

} // namespace

std::string jsStringLiteral(std::string_view utf8) {
    std::string out = "\"";
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                appendUnit(out, c);
            } else {
                out += static_cast<char>(c);
            }
            ++p;
            continue;
        }
        gunichar ch = g_utf8_get_char_validated(p, end - p);
        if (ch == static_cast<gunichar>(-1) || ch == static_cast<gunichar>(-2)) {
            appendUnit(out, 0xFFFD);
            ++p;
            continue;
        }
        if (ch >= 0x10000) {
            gunichar v = ch - 0x10000;
            appendUnit(out, 0xD800 + (v >> 10));
            appendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendUnit(out, ch);
        }
        p = g_utf8_next_char(p);
    }
    out += '"';
    return out;
}

} // namespace glimmer
