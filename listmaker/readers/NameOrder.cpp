#include "listmaker/readers/NameOrder.h"

#include "listfile/CaseKey.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace glimmer {

void NameOrder::sort(std::vector<std::string>& names) {
    // One key per name, not one per comparison: folding is the costly part on big folders.
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keyed.emplace_back(caseKey(names[i]), i);
    std::sort(keyed.begin(), keyed.end(), [&names](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return names[a.second] < names[b.second];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const auto& entry : keyed)
        sorted.push_back(std::move(names[entry.second]));
    names = std::move(sorted);
}

} // namespace glimmer
