#include "listfile/EntryReading.h"

#include "listfile/Text.h"

namespace glimmer {
namespace {

// Length of the UTF-8 sequence that starts `text`, or 1 for a byte that starts none.
std::size_t firstCharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF8)
        return 1; // starts no sequence
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    if (length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

bool isOneCharacter(std::string_view text) {
    return !text.empty() && firstCharacterLength(text) == text.size();
}

} // namespace

ChangerEntry readEntryForChanger(std::string_view entry) {
    const auto comma = entry.find(',');
    if (comma != std::string_view::npos) {
        const auto before = trimSpaces(entry.substr(0, comma));
        if (isOneCharacter(before)) {
            std::string letter(before);
            if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
                letter[0] = static_cast<char>(letter[0] - 'A' + 'a');
            return {std::move(letter), std::string(trimSpaces(entry.substr(comma + 1)))};
        }
    }
    return {"n", std::string(trimSpaces(entry))};
}

SlideshowEntry readEntryForSlideshow(std::string_view entry) {
    const auto head = entry.substr(0, 2);
    if (head == "t," || head == "m,") {
        return {head[0] == 't' ? Style::Tiled : Style::MirrorTiled,
                std::string(trimSpaces(entry.substr(2)))};
    }
    return {Style::Normal, std::string(trimSpaces(entry))};
}

} // namespace glimmer
