#pragma once

#include "listfile/Style.h"

#include <string>
#include <string_view>

namespace glimmer {

struct ChangerEntry {
    std::string letter;   // lower-cased prefix letter, "n" when the entry has no prefix
    std::string fileName; // trimmed
    Style style() const { return styleFromLetter(letter); }
};

// The changer's reading: a comma ends a style prefix only when the text in front of it,
// trimmed, is one character; otherwise the whole entry, trimmed, is the file name. That
// keeps unprefixed paths with a comma in them ("/a/Holiday, June/sea.jpg") drawable.
ChangerEntry readEntryForChanger(std::string_view entry);

struct SlideshowEntry {
    Style style;
    std::string fileName; // trimmed
};

// The slideshow's reading: only a case-sensitive "t," or "m," at the very start is a prefix.
SlideshowEntry readEntryForSlideshow(std::string_view entry);

} // namespace glimmer
