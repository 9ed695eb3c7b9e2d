#include "listmaker/browse/FolderListModel.h"

#include <QFile>

namespace glimmer {

FolderListModel::FolderListModel(QIcon openFolder, QIcon closedFolder, QObject* parent)
    : QAbstractListModel(parent), openFolder_(std::move(openFolder)),
      closedFolder_(std::move(closedFolder)) {}

void FolderListModel::open(std::string_view path) {
    FolderListing next;
    next.open(path, read_);
    beginResetModel();
    listing_ = std::move(next);
    endResetModel();
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : listing_.rowCount();
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string name = listing_.rowName(index.row());
        return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
    }
    case Qt::DecorationRole:
        return listing_.rowIsOpen(index.row()) ? openFolder_ : closedFolder_;
    case DepthRole:
        return listing_.rowDepth(index.row());
    default:
        return {};
    }
}

} // namespace glimmer
