/*
 * Builds the literal in one pass over the bytes: ASCII is copied or escaped, and longer UTF-8
 * sequences are decoded and written as UTF-16 units.
 */
#include "changer/desktop/JsStringLiteral.h"

#include "listfile/Text.h"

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
        const std::size_t length = utf8SequenceLength(std::string_view(p, std::size_t(end - p)));
        // Only one byte is skipped, so decoding resumes at the very next one.
        if (length == 0) {
            appendUnit(out, 0xFFFD);
            ++p;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three.
        unsigned ch = c & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i)
            ch = (ch << 6) | (static_cast<unsigned char>(p[i]) & 0x3Fu);
        // Four hex digits hold one unit, so U+1F600 becomes a pair: v is 0xF600, giving D83D and
        // DE00.
        if (ch >= 0x10000) {
            const unsigned v = ch - 0x10000;
            appendUnit(out, 0xD800 + (v >> 10));
            appendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendUnit(out, ch);
        }
        p += length;
    }
    out += '"';
    return out;
}

} // namespace glimmer
