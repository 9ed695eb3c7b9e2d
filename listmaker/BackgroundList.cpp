#include "listmaker/BackgroundList.h"

#include "platform/CaseKey.h"
#include "platform/Failure.h"

namespace glimmer {

// Removal marks a slot; positions are made dense again lazily, at the next read by
// position, so a run of removals costs O(1) each and the compaction is amortised over them.
bool BackgroundList::add(std::string entry) {
    auto key = caseKey(entry);
    if (slotOfKey_.count(key))
        return false;
    slotOfKey_.emplace(std::move(key), items_.size());
    items_.push_back(std::move(entry));
    removed_.push_back(false);
    return true;
}

bool BackgroundList::remove(std::string_view key) {
    const auto found = slotOfKey_.find(caseKey(key));
    if (found == slotOfKey_.end())
        return false;
    removed_[found->second] = true;
    ++removedCount_;
    slotOfKey_.erase(found);
    return true;
}

bool BackgroundList::contains(std::string_view key) const {
    return slotOfKey_.count(caseKey(key));
}

std::size_t BackgroundList::count() const {
    return items_.size() - removedCount_;
}

void BackgroundList::compact() const {
    if (removedCount_ == 0)
        return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < items_.size(); ++from) {
        if (removed_[from])
            continue;
        if (to != from) {
            items_[to] = std::move(items_[from]);
            slotOfKey_[caseKey(items_[to])] = to;
        }
        ++to;
    }
    items_.resize(to);
    removed_.assign(to, false);
    removedCount_ = 0;
}

const std::string& BackgroundList::item(std::size_t position) const {
    compact();
    if (position < 1 || position > items_.size())
        throw Failure::of(Failure::InvalidCall);
    return items_[position - 1];
}

void BackgroundList::forEach(const std::function<void(const std::string&)>& visit) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!removed_[i])
            visit(items_[i]);
    }
}

} // namespace glimmer
