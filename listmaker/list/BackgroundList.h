#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    // Removes the entries at these positions, counted from 1 as they stand before the call;
    // the same as removing each one's text by key. Positions outside the list are passed
    // over. Gives the number removed.
    std::size_t removePositions(const std::vector<std::size_t>& positions);
    bool contains(std::string_view key) const;
    std::size_t count() const;
    // The entry at a position counted from 1. Throws Failure 5 out of range.
    const std::string& item(std::size_t position) const;
    // Every entry, in order.
    void forEach(const std::function<void(const std::string&)>& visit) const;
    // Room for this many entries in all, so a long load grows nothing.
    void reserve(std::size_t entries);

private:
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kRemoved = 1; // a cell whose key left; probing goes past it
    static constexpr std::uint32_t kFirstSlot = 2;

    // The cell holding the key, or npos.
    std::size_t find(std::string_view key, std::uint64_t hash) const;
    void removeSlot(std::size_t slot, std::size_t cell);
    void rebuildTable(std::size_t cells) const;
    void compact() const;

    // Slots in the order of adding; a removed slot keeps its place until the next read by
    // position closes the gaps in one pass.
    mutable std::vector<std::string> items_;
    // Texts of removed entries, kept for the adds that follow: a removal frees nothing.
    mutable std::vector<std::string> spare_;
    mutable std::vector<std::uint64_t> hashes_;
    mutable std::vector<char> live_;
    // Open addressing over slot numbers (slot + kFirstSlot): one allocation per entry, its
    // text, and a rebuild needs no key computed again.
    mutable std::vector<std::uint32_t> table_;
    mutable std::size_t usedCells_ = 0; // live and removed cells
    mutable std::size_t removedCount_ = 0;
};

} // namespace glimmer
