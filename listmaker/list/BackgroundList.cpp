#include "listmaker/list/BackgroundList.h"

#include "listfile/CaseKey.h"
#include "listfile/Text.h"
#include "platform/failure/Failure.h"

#include <algorithm>
#include <iterator>

namespace glimmer {
namespace {

std::uint64_t hashBytes(std::string_view bytes, bool fold) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // The unsigned cast keeps a byte from 0x80 up from spreading its sign into the upper bits
        // of the hash.
        hash ^= static_cast<unsigned char>(fold ? foldAscii(c) : c);
        hash *= 0x100000001b3ull;
    }
    // Spreads the low bits, which pick the cell.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

// The hash of caseKey(entry), without building the key for plain ASCII.
std::uint64_t keyHash(std::string_view entry) {
    if (foldsAsAscii(entry))
        return hashBytes(entry, true);
    return hashBytes(caseKey(entry), false);
}

bool sameKey(std::string_view a, std::string_view b) {
    if (foldsAsAscii(a) && foldsAsAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return foldAscii(x) == foldAscii(y); });
    }
    // A text outside ASCII can fold into it, as the Kelvin sign U+212A folds to k, so a mixed pair
    // is compared by its full keys.
    return caseKey(a) == caseKey(b);
}

} // namespace

std::size_t BackgroundList::find(std::string_view key, std::uint64_t hash) const {
    if (table_.empty())
        return std::string::npos;
    const std::size_t mask = table_.size() - 1;
    // Ends because add leaves at least half the cells kEmpty. The mask wraps the search round and
    // needs a table size that is a power of two.
    for (std::size_t cell = hash & mask;; cell = (cell + 1) & mask) {
        const auto value = table_[cell];
        if (value == kEmpty)
            return std::string::npos;
        if (value == kRemoved)
            continue;
        const std::size_t slot = value - kFirstSlot;
        if (hashes_[slot] == hash && sameKey(items_[slot], key))
            return cell;
    }
}

// Needs a power of two above the number of live entries. Cells of removed keys vanish here, so
// usedCells_ ends up as the live count.
void BackgroundList::rebuildTable(std::size_t cells) const {
    table_.assign(cells, kEmpty);
    const std::size_t mask = cells - 1;
    usedCells_ = 0;
    for (std::size_t slot = 0; slot < items_.size(); ++slot) {
        if (!live_[slot])
            continue;
        std::size_t cell = hashes_[slot] & mask;
        while (table_[cell] != kEmpty)
            cell = (cell + 1) & mask;
        table_[cell] = std::uint32_t(slot + kFirstSlot);
        ++usedCells_;
    }
}

void BackgroundList::reserve(std::size_t entries) {
    items_.reserve(entries);
    hashes_.reserve(entries);
    live_.reserve(entries);
    // 100 entries ask for 200 cells and get 256.
    std::size_t cells = 16;
    while (cells < entries * 2)
        cells *= 2;
    if (cells > table_.size())
        rebuildTable(cells);
}

bool BackgroundList::add(std::string entry) {
    const auto hash = keyHash(entry);
    if (find(entry, hash) != std::string::npos)
        return false;
    // At most half the cells in use, counting those of removed keys.
    if ((usedCells_ + 1) * 2 > table_.size()) {
        // Sized by live entries alone: with 8 of 16 cells used, a ninth live entry leads to 64
        // cells, but if only 3 would be live, 16 stay and just the removed cells go.
        const std::size_t live = count() + 1;
        std::size_t cells = 16;
        while (cells < live * 4)
            cells *= 2;
        rebuildTable(cells);
    }
    const std::size_t slot = items_.size();
    // The text of a removed entry keeps its room for the next one that fits.
    if (!spare_.empty() && spare_.back().capacity() >= entry.size()) {
        spare_.back().assign(entry);
        items_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    } else {
        items_.push_back(std::move(entry));
    }
    hashes_.push_back(hash);
    live_.push_back(1);
    const std::size_t mask = table_.size() - 1;
    // Passes removed cells too, since usedCells_ counts this one as newly taken.
    std::size_t cell = hash & mask;
    while (table_[cell] != kEmpty)
        cell = (cell + 1) & mask;
    table_[cell] = std::uint32_t(slot + kFirstSlot);
    ++usedCells_;
    return true;
}

void BackgroundList::removeSlot(std::size_t slot, std::size_t cell) {
    // kEmpty here would cut off keys that a collision placed further on. usedCells_ stays, as the
    // cell is still not free.
    table_[cell] = kRemoved;
    live_[slot] = 0;
    ++removedCount_;
}

bool BackgroundList::remove(std::string_view key) {
    const auto cell = find(key, keyHash(key));
    if (cell == std::string::npos)
        return false;
    removeSlot(table_[cell] - kFirstSlot, cell);
    return true;
}

std::size_t BackgroundList::removePositions(const std::vector<std::size_t>& positions) {
    compact();
    // Dense now, so position p is slot p - 1. The table is built again once for all instead
    // of a search for each key.
    const std::size_t slots = items_.size();
    std::size_t removed = 0;
    for (const auto position : positions) {
        // A position given twice counts once: its live mark is gone the second time.
        if (position < 1 || position > slots || !live_[position - 1])
            continue;
        live_[position - 1] = 0;
        ++removed;
    }
    removedCount_ += removed;
    // Until this rebuild the table still points at the slots cleared above.
    compact();
    return removed;
}

bool BackgroundList::contains(std::string_view key) const {
    return find(key, keyHash(key)) != std::string::npos;
}

std::size_t BackgroundList::count() const {
    return items_.size() - removedCount_;
}

void BackgroundList::compact() const {
    if (removedCount_ == 0)
        return;
    // With B removed from A, B, C, the text of C swaps into slot 1 and that of B goes to spare_.
    std::size_t to = 0;
    for (std::size_t from = 0; from < items_.size(); ++from) {
        if (!live_[from])
            continue;
        if (to != from) {
            // Swapped, not moved: the removed texts gather at the end with their room.
            items_[to].swap(items_[from]);
            hashes_[to] = hashes_[from];
            live_[to] = 1;
        }
        ++to;
    }
    spare_.insert(spare_.end(), std::make_move_iterator(items_.begin() + std::ptrdiff_t(to)),
                  std::make_move_iterator(items_.end()));
    items_.resize(to);
    hashes_.resize(to);
    live_.resize(to);
    removedCount_ = 0;
    rebuildTable(table_.size());
}

const std::string& BackgroundList::item(std::size_t position) const {
    compact();
    if (position < 1 || position > items_.size())
        throw Failure::of(Failure::InvalidCall);
    return items_[position - 1];
}

void BackgroundList::forEach(const std::function<void(const std::string&)>& visit) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (live_[i])
            visit(items_[i]);
    }
}

} // namespace glimmer
