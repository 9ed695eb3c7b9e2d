#include "listfile/Text.h"

#include <cstring>

namespace glimmer {

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool nextLine(std::string_view bytes, std::size_t& pos, std::string_view& line) {
    if (pos >= bytes.size())
        return false;
    const char* begin = bytes.data() + pos;
    const std::size_t left = bytes.size() - pos;
    // memchr for both ends is far faster than a byte loop on big lists.
    const void* lf = std::memchr(begin, '\n', left);
    const void* cr = std::memchr(begin, '\r', lf ? static_cast<const char*>(lf) - begin : left);
    const char* end =
        cr ? static_cast<const char*>(cr) : (lf ? static_cast<const char*>(lf) : begin + left);
    line = std::string_view(begin, static_cast<std::size_t>(end - begin));
    pos += line.size();
    if (pos < bytes.size()) {
        if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
            pos += 2;
        else
            pos += 1;
    }
    return true;
}

} // namespace glimmer
