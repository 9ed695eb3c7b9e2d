#include "listmaker/list/BackgroundListBox.h"

#include "listmaker/list/BackgroundList.h"

namespace glimmer {

BackgroundListBox::BackgroundListBox() : selection_(&model_) {}

void BackgroundListBox::refreshList(std::shared_ptr<const BackgroundList> list) {
    model_.showList(std::move(list));
}

bool BackgroundListBox::selected(int row) const {
    return selection_.isSelected(model_.index(row));
}

void BackgroundListBox::setSelected(int row, bool selected) {
    selection_.select(model_.index(row),
                      selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> BackgroundListBox::selectedRows() const {
    const int rows = listCount();
    // Ranges of a selection may overlap after toggling; marking rows counts each once.
    std::vector<char> marked(std::size_t(rows), 0);
    for (const QItemSelectionRange& range : selection_.selection()) {
        for (int row = std::max(range.top(), 0); row <= std::min(range.bottom(), rows - 1); ++row)
            marked[std::size_t(row)] = 1;
    }
    std::vector<int> chosen;
    for (int row = 0; row < rows; ++row) {
        if (marked[std::size_t(row)])
            chosen.push_back(row);
    }
    return chosen;
}

void BackgroundListBox::removeSelected(const std::shared_ptr<BackgroundList>& cNames) {
    const auto rows = selectedRows();
    if (rows.empty())
        return;
    // A line's position names the entry whose text is the line: removing by position is
    // removing by that key, without a key to fold for each line.
    std::vector<std::size_t> positions(rows.rbegin(), rows.rend());
    for (auto& position : positions)
        ++position;
    cNames->removePositions(positions);
    // One reset instead of a notice per line: a view's selection bookkeeping costs time
    // in the number of selected ranges for each removed line.
    model_.showList(cNames);
}

} // namespace glimmer
