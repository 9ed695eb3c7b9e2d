#include "listmaker/list/BackgroundListModel.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace glimmer {

BackgroundListModel::BackgroundListModel(QObject* parent) : QAbstractListModel(parent) {}

void BackgroundListModel::refreshList(std::shared_ptr<const BackgroundList> list) {
    beginResetModel();
    list_ = std::move(list);
    rows_ = list_ ? int(std::min<std::size_t>(list_->count(), INT_MAX)) : 0;
    endResetModel();
}

const std::string& BackgroundListModel::line(int row) const {
    return list_->item(std::size_t(row) + 1);
}

void BackgroundListModel::setSelected(int row, bool selected) {
    selection_.select(index(row),
                      selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> BackgroundListModel::selectedRows() const {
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

void BackgroundListModel::removeSelected(const std::shared_ptr<BackgroundList>& cNames) {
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
