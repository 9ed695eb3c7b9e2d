/*
 * Keeps entries in two parallel vectors, items_ and nodes_, with a map from case-folded key to
 * slot. All three must change together: a live slot's node holds that slot's index, and a removed
 * slot has a null node until compact closes the gap.
 */
#include "listmaker/BackgroundList.h"

#include "platform/CaseKey.h"
#include "platform/Failure.h"

namespace glimmer {

// Removal empties a slot; positions are made dense again lazily, at the next read by
// position, so a run of removals costs O(1) each and one pass closes all their gaps.
bool BackgroundList::add(std::string entry) {
    // A new key is mapped to the index that the push_back below is about to fill.
    auto [node, added] = slotOfKey_.try_emplace(caseKey(entry), items_.size());
    if (!added)
        return false;
    items_.push_back(std::move(entry));
    nodes_.push_back(&*node);
    return true;
}

bool BackgroundList::remove(std::string_view key) {
    const auto found = slotOfKey_.find(caseKey(key));
    if (found == slotOfKey_.end())
        return false;
    const auto slot = found->second;
    nodes_[slot] = nullptr;
    // The swap gives the entry's memory back now rather than at the next compaction.
    std::string().swap(items_[slot]);
    ++removedCount_;
    slotOfKey_.erase(found);
    return true;
}

bool BackgroundList::contains(std::string_view key) const {
    return slotOfKey_.count(caseKey(key)) != 0;
}

std::size_t BackgroundList::count() const {
    return items_.size() - removedCount_;
}

void BackgroundList::reserve(std::size_t entries) {
    items_.reserve(entries);
    nodes_.reserve(entries);
    slotOfKey_.reserve(entries);
}

void BackgroundList::compact() const {
    if (removedCount_ == 0)
        return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < items_.size(); ++from) {
        if (!nodes_[from])
            continue;
        if (to != from) {
            // With slots A, removed, C, the C moves from 2 to 1 and its map node is renumbered to
            // 1, so that a later remove finds it.
            items_[to] = std::move(items_[from]);
            nodes_[to] = nodes_[from];
            nodes_[to]->second = to;
        }
        ++to;
    }
    items_.resize(to);
    nodes_.resize(to);
    removedCount_ = 0;
}

// The reference points into items_, so a later add, or a removal followed by another read, can
// invalidate it.
const std::string& BackgroundList::item(std::size_t position) const {
    compact();
    if (position < 1 || position > items_.size())
        throw Failure::of(Failure::InvalidCall);
    return items_[position - 1];
}

void BackgroundList::forEach(const std::function<void(const std::string&)>& visit) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (nodes_[i])
            visit(items_[i]);
    }
}

} // namespace glimmer
