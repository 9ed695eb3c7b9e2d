#include "changer/desktop/PlacementMemory.h"

#include "changer/desktop/DesktopFolders.h"

#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFileReader.h"
#include "platform/files/UserFolders.h"

#include <string_view>

namespace glimmer {

namespace {

bool fitsALine(const std::string& text) {
    return text.find_first_of("\t\n") == std::string::npos;
}

} // namespace

std::string PlacementMemory::filePath() {
    return desktopStateFolder() + folderSeparator + "placement";
}

PlacementMemory PlacementMemory::load() {
    PlacementMemory memory;
    // A handful of lines; anything longer is not a file of ours. A missing or unreadable file
    // remembers nothing.
    std::string text;
    silent([&] { text = readFileBytes(filePath(), std::size_t(1) << 20); });
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto tab = line.find('\t');
        if (tab != std::string_view::npos && tab > 0)
            memory.values_[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
    }
    return memory;
}

void PlacementMemory::save() const {
    if (!changed_)
        return;
    std::string text;
    for (const auto& [key, value] : values_)
        text += key + '\t' + value + '\n';
    // Losing the memory costs the user one placement at most; it is no reason for a message.
    silent([&] {
        makeFolders(desktopStateFolder());
        writeFileAtomically(filePath(), text);
    });
}

std::optional<std::string> PlacementMemory::recalled(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::map<std::string, std::string>
PlacementMemory::recalledWithPrefix(const std::string& prefix) const {
    std::map<std::string, std::string> found;
    for (auto it = values_.lower_bound(prefix);
         it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        found.emplace(it->first.substr(prefix.size()), it->second);
    return found;
}

std::optional<std::string> PlacementMemory::placementFor(const std::string& key, bool tiled,
                                                         const std::string& current,
                                                         const std::string& tiledValue,
                                                         const UntiledRule& untiled) {
    if (tiled) {
        // A value the desktop's rule would replace anyway (no picture at all) is not worth
        // giving back; the tiled value is ours, and what it replaced is remembered already.
        if (current != tiledValue && !untiled(current) && fitsALine(key) && fitsALine(current)) {
            values_[key] = current;
            changed_ = true;
        }
        return tiledValue;
    }
    const auto remembered = recalled(key);
    if (remembered) {
        values_.erase(key);
        changed_ = true;
        if (current == tiledValue)
            return *remembered;
    }
    return untiled(current);
}

} // namespace glimmer
