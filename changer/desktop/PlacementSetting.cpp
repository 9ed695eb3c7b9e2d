#include "changer/desktop/PlacementSetting.h"

#include "listfile/Text.h"
#include "platform/files/UserFolders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

namespace glimmer {

namespace {

std::string_view trimmed(std::string_view text) {
    return trimSpaces(text, " \t\r");
}

constexpr std::array<std::pair<std::string_view, Placement>, 5> placementNames{{
    {"centre", Placement::Centre},
    {"center", Placement::Centre},
    {"stretch", Placement::Stretch},
    {"fit", Placement::Fit},
    {"fill", Placement::Fill},
}};

} // namespace

std::string settingsFilePath() {
    return userConfigFolder() + "/settings";
}

Placement placementFromSettings(std::string_view text) {
    Placement placement = Placement::Centre;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The line is consumed before any continue below, or a skipped line would be read again
        // forever. Without a final newline, end is npos and all that remains is taken.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        if (!sameLetters(trimmed(line.substr(0, equals)), "placement"))
            continue;
        // The last line that names the setting decides, as in most settings files.
        placement = Placement::Centre;
        // "Placement = FIT" gives Fit. An unknown value matches no entry and leaves the Centre
        // just set, even when an earlier line named a valid one.
        for (const auto& [name, value] : placementNames)
            if (sameLetters(trimmed(line.substr(equals + 1)), name))
                placement = value;
    }
    return placement;
}

Placement readPlacementSetting() {
    std::ifstream file(settingsFilePath(), std::ios::binary);
    if (!file)
        return Placement::Centre;
    // A settings file is a few lines; a huge one (or a device) is read no further than this.
    constexpr std::size_t limit = 64 * 1024;
    std::string text;
    text.resize(limit);
    file.read(text.data(), limit);
    // Cut to the bytes really read, so the zero filling never reaches the parser.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return placementFromSettings(text);
}

} // namespace glimmer
