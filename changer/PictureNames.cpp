#include "changer/PictureNames.h"

#include <algorithm>

namespace glimmer {

bool isPictureName(std::string_view path) {
    return std::ranges::any_of(kPictureExtensions, [path](std::string_view extension) {
        if (path.size() < extension.size())
            return false;
        const std::string_view end = path.substr(path.size() - extension.size());
        return std::ranges::equal(end, extension, [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
        });
    });
}

} // namespace glimmer
