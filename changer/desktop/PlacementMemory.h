#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace glimmer {

// The user's own placement values that a tiled run replaced, one per desktop setting, kept
// in $XDG_STATE_HOME/glimmerfold/placement ("KEY<TAB>VALUE" lines) so that the next run that
// is not tiled can give them back. Runs take the desktop lock around load and save.
class PlacementMemory {
public:
    // What a desktop does without a remembered value: the placement to write for the current
    // one when not tiled, or nullopt to keep the current one (it is the user's).
    using UntiledRule = std::function<std::optional<std::string>(const std::string& current)>;

    static std::string filePath();
    // The remembered values; none when the file is missing or unreadable.
    static PlacementMemory load();
    // Writes the file when something changed; a failed write is passed over without a word.
    void save() const;

    // The value to write for one setting (nullopt: leave it). Tiled: the tiled value, and the
    // current one is remembered when it is a placement of the user's. Not tiled: while the
    // setting still holds the tiled value a run of ours wrote, the remembered value comes back;
    // a value the user chose since is kept. Either way the memory of that setting is spent.
    std::optional<std::string> placementFor(const std::string& key, bool tiled,
                                            const std::string& current,
                                            const std::string& tiledValue,
                                            const UntiledRule& untiled);

    std::optional<std::string> recalled(const std::string& key) const;
    // Every remembered value whose key starts with the prefix, by the rest of its key.
    std::map<std::string, std::string> recalledWithPrefix(const std::string& prefix) const;

private:
    std::map<std::string, std::string> values_;
    bool changed_ = false;
};

} // namespace glimmer
