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

private:
    void compact() const;

    mutable std::vector<std::string> items_;
    mutable std::vector<bool> removed_;
    mutable std::unordered_map<std::string, std::size_t> slotOfKey_;
    mutable std::size_t removedCount_ = 0;
};

} // namespace glimmer
