/*
 * Takes the first line as the bitmap path, then trims and filters the rest in one pass.
 */
#include "listfile/ListReader.h"

#include "listfile/Text.h"

#include <unordered_set>

namespace glimmer {

ListForListMaker readListForListMaker(std::string_view bytes, const EntryKey& keyOf) {
    ListForListMaker list;
    std::size_t pos = 0;
    std::string_view line;
    if (!nextLine(bytes, pos, line))
        return list;
    list.bitmapPath = std::string(line);
    std::unordered_set<std::string> seen;
    while (nextLine(bytes, pos, line)) {
        const auto entry = trimSpaces(line);
        if (entry.empty())
            continue;
        // With a keyOf that folds case, "A.bmp" followed by "a.bmp" keeps only "A.bmp".
        if (seen.insert(keyOf(entry)).second)
            list.entries.emplace_back(entry);
    }
    return list;
}

} // namespace glimmer
