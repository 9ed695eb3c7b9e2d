#include "listmaker/list/BackgroundListModel.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace glimmer {

BackgroundListModel::BackgroundListModel(QObject* parent) : QAbstractListModel(parent) {
    connect(&selection_, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                mark(deselected, 0);
                mark(selected, 1);
            });
}

void BackgroundListModel::mark(const QItemSelection& ranges, char value) {
    const int rows = int(marked_.size());
    for (const QItemSelectionRange& range : ranges) {
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), rows - 1);
        if (top <= bottom)
            std::fill(marked_.begin() + top, marked_.begin() + bottom + 1, value);
    }
}

void BackgroundListModel::refreshList(std::shared_ptr<const BackgroundList> list) {
    beginResetModel();
    list_ = std::move(list);
    rows_ = list_ ? int(std::min<std::size_t>(list_->count(), INT_MAX)) : 0;
    endResetModel();
    // The reset took the selection with it, without a word.
    marked_.assign(std::size_t(rows_), 0);
}

const std::string& BackgroundListModel::line(int row) const {
    return list_->item(std::size_t(row) + 1);
}

void BackgroundListModel::setSelected(int row, bool selected) {
    selection_.select(index(row),
                      selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> BackgroundListModel::selectedRows() const {
    std::vector<int> chosen;
    for (int row = 0; row < int(marked_.size()); ++row) {
        if (marked_[std::size_t(row)])
            chosen.push_back(row);
    }
    return chosen;
}

void BackgroundListModel::removeSelected(const std::shared_ptr<BackgroundList>& cNames) {
    // A line's position names the entry whose text is the line: removing by position is
    // removing by that key, without a key to fold for each line. From the last to the first.
    positions_.clear();
    for (std::size_t row = marked_.size(); row > 0; --row) {
        if (marked_[row - 1])
            positions_.push_back(row);
    }
    if (positions_.empty())
        return;
    cNames->removePositions(positions_);
    // One reset instead of a notice per line: a view's selection bookkeeping costs time
    // in the number of selected ranges for each removed line.
    refreshList(cNames);
}

int BackgroundListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant BackgroundListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    const std::string& entry = line(index.row());
    return QFile::decodeName(QByteArray::fromRawData(entry.data(), qsizetype(entry.size())));
}

} // namespace glimmer
