/*
 * Joins the path and the entries into one string, first summing the exact size so that appending
 * never has to reallocate.
 */
#include "listfile/ListWriter.h"

namespace glimmer {

std::string formatList(std::string_view bitmapPath, const std::vector<std::string_view>& entries) {
    std::size_t size = bitmapPath.size() + 2;
    for (auto entry : entries)
        size += entry.size() + 2;
    std::string out;
    out.reserve(size);
    out.append(bitmapPath).append("\r\n");
    for (auto entry : entries)
        out.append(entry).append("\r\n");
    return out;
}

} // namespace glimmer
