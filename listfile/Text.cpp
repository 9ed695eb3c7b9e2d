/*
 * Stateless byte helpers for list text: ASCII folding, trimming, UTF-8 checking and line
 * splitting. trimSpaces and nextLine return views into the caller's bytes, which must outlive
 * them. isUtf8 advances by utf8SequenceLength, whose 0 stands for both empty and malformed text.
 * nextLine is called again with the same pos until it returns false.
 */
#include "listfile/Text.h"

#include <cstring>

namespace glimmer {

std::string foldAscii(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = foldAscii(c);
    return folded;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // ASCII folding never changes the length, so unequal sizes settle it.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

std::string_view trimSpaces(std::string_view text, std::string_view spaces) {
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first so that a cut-off sequence is never read past its end. E0 80 80
    // fails here, as 0x80 is below low = 0xA0.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool looksLikeText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so text need not be UTF-8.
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || byte == 0x7f)
            return false;
    }
    return true;
}

bool isUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        // Without this exit a length of 0 would remove nothing and loop forever.
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

bool nextLine(std::string_view bytes, std::size_t& pos, std::string_view& line) {
    // A final line end adds no empty line: "a\n" gives "a", then pos is 2 and the call returns
    // false.
    if (pos >= bytes.size())
        return false;
    const char* begin = bytes.data() + pos;
    const std::size_t left = bytes.size() - pos;
    // memchr for both ends is far faster than a byte loop on big lists.
    const void* lf = std::memchr(begin, '\n', left);
    // Looking for CR only before the LF found keeps LF-only files from being scanned to their end
    // for each line.
    const void* cr = std::memchr(begin, '\r', lf ? static_cast<const char*>(lf) - begin : left);
    const char* end =
        cr ? static_cast<const char*>(cr) : (lf ? static_cast<const char*>(lf) : begin + left);
    line = std::string_view(begin, static_cast<std::size_t>(end - begin));
    pos += line.size();
    if (pos < bytes.size()) {
        // CR LF is one line end: in "a\r\nb" pos goes from 1 to 3. A lone CR or LF moves it by
        // one.
        if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
            pos += 2;
        else
            pos += 1;
    }
    return true;
}

} // namespace glimmer
