#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glimmer {

// cNames: entries in the order of adding, each its own key; keys compare without regard to
// letter case. Shared by the list maker window and the slideshow (std::shared_ptr).
class BackgroundList {
public:
    // Adds an entry; false (and nothing changes) when its key is already there.
    bool add(std::string entry);
    // Removes the entry with this key; false when there is none.
    bool remove(std::string_view key);
    bool contains(std::string_view key) const;
    std::size_t count() const;
    // The entry at a position counted from 1. Throws Failure 5 out of range.
    const std::string& item(std::size_t position) const;
    // Every entry, in order.
    void forEach(const std::function<void(const std::string&)>& visit) const;
    // Room for this many entries in all, so a long load grows nothing.
    void reserve(std::size_t entries);

private:
    using KeyMap = std::unordered_map<std::string, std::size_t>;
    void compact() const;

    mutable std::vector<std::string> items_;
    // The key's map node for each slot, null once the slot's entry is removed. Map nodes
    // never move, so compaction renumbers slots without computing a key again.
    mutable std::vector<KeyMap::value_type*> nodes_;
    KeyMap slotOfKey_;
    mutable std::size_t removedCount_ = 0;
};

} // namespace glimmer
