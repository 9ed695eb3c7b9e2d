/*
 * Matches the end of a path against the extension table; the file itself is never opened.
 */
#include "changer/PictureNames.h"

#include "listfile/Text.h"

#include <algorithm>

namespace glimmer {

bool isPictureName(std::string_view path) {
    return std::ranges::any_of(kPictureExtensions, [path](std::string_view extension) {
        // The length test comes first because the unsigned subtraction below would wrap for a
        // shorter path.
        return path.size() >= extension.size() &&
               sameLetters(path.substr(path.size() - extension.size()), extension);
    });
}

} // namespace glimmer
