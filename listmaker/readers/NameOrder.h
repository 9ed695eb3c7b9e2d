#pragma once

#include <string>
#include <vector>

namespace glimmer {

// The order of the folder and file lists: by name without regard to case (Unicode case
// folding, ASCII folding for names that are not UTF-8), equal keys by their bytes.
class NameOrder {
public:
    static void sort(std::vector<std::string>& names);
};

} // namespace glimmer
