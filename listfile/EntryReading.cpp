/*
 * Splits a list entry into style and trimmed file name by two independent rules that can disagree:
 * "T, a.jpg" is tiled with file "a.jpg" for readEntryForChanger, but Normal with the whole text as
 * file name for readEntryForSlideshow.
 */
#include "listfile/EntryReading.h"

#include "listfile/Text.h"

#include <algorithm>

namespace glimmer {
namespace {

bool isOneCharacter(std::string_view text) {
    // A byte that starts no UTF-8 sequence counts as one character of its own.
    return !text.empty() && std::max<std::size_t>(1, utf8SequenceLength(text)) == text.size();
}

} // namespace

ChangerEntry readEntryForChanger(std::string_view entry) {
    const auto comma = entry.find(',');
    if (comma != std::string_view::npos) {
        const auto before = trimSpaces(entry.substr(0, comma));
        // Nothing before the comma is no prefix either: ",a.jpg" stays whole.
        if (isOneCharacter(before)) {
            return {foldAscii(before), std::string(trimSpaces(entry.substr(comma + 1)))};
        }
    }
    return {"n", std::string(trimSpaces(entry))};
}

SlideshowEntry readEntryForSlideshow(std::string_view entry) {
    // substr clamps, so a one-byte or empty entry matches neither prefix.
    const auto head = entry.substr(0, 2);
    if (head == "t," || head == "m,") {
        return {head[0] == 't' ? Style::Tiled : Style::MirrorTiled,
                std::string(trimSpaces(entry.substr(2)))};
    }
    return {Style::Normal, std::string(trimSpaces(entry))};
}

} // namespace glimmer
