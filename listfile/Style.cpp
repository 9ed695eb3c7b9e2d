/*
 * Maps the style enum to and from text. The two forms differ: styleFromLetter takes "m", while the
 * "m, " of stylePrefix would give Normal.
 */
#include "listfile/Style.h"

namespace glimmer {

std::string_view stylePrefix(Style style) {
    switch (style) {
    case Style::MirrorTiled:
        return "m, ";
    case Style::Tiled:
        return "t, ";
    case Style::Normal:
        break;
    }
    return "";
}

Style styleFromLetter(std::string_view letter) {
    if (letter == "m")
        return Style::MirrorTiled;
    if (letter == "t")
        return Style::Tiled;
    return Style::Normal;
}

bool styleTiles(Style style) {
    return style != Style::Normal;
}

} // namespace glimmer
