#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

struct ListForListMaker {
    std::string bitmapPath;           // line 1, verbatim
    std::vector<std::string> entries; // trimmed, non-empty, first of each key, in file order
};

// Gives the key under which an entry is kept unique (the list maker folds letter case).
using EntryKey = std::function<std::string(std::string_view)>;

// The list maker's reading of a whole list file's bytes.
ListForListMaker readListForListMaker(std::string_view bytes, const EntryKey& keyOf);

} // namespace glimmer
