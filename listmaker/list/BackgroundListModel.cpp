#include "listmaker/list/BackgroundListModel.h"

#include <QFile>

#include <climits>

namespace glimmer {

BackgroundListModel::BackgroundListModel(QObject* parent) : QAbstractListModel(parent) {}

void BackgroundListModel::showList(std::shared_ptr<const BackgroundList> list) {
    beginResetModel();
    list_ = std::move(list);
    rows_ = list_ ? int(std::min<std::size_t>(list_->count(), INT_MAX)) : 0;
    endResetModel();
}

const std::string& BackgroundListModel::line(int row) const {
    return list_->item(std::size_t(row) + 1);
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
