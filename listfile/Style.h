#pragma once

#include <string_view>

namespace glimmer {

// The three wallpaper styles. Their three spellings (list-maker prefix, changer letter,
// tiling flag) are converted here and nowhere else.
enum class Style { Normal, MirrorTiled, Tiled };

// "" for Normal, "m, " for Mirror Tiled, "t, " for Tiled.
std::string_view stylePrefix(Style style);

// The changer's letter: "m" and "t" name their styles, anything else (also "") is Normal.
Style styleFromLetter(std::string_view letter);

// What the changer stores as the tiling flag: only Tiled and Mirror Tiled tile.
bool styleTiles(Style style);

} // namespace glimmer
