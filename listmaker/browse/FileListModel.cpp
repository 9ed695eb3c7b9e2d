#include "listmaker/browse/FileListModel.h"

#include "platform/failure/Failure.h"

#include <QFile>

namespace glimmer {

void FileListModel::open(std::string_view path) {
    FileListing next;
    next.open(path, read_);
    beginResetModel();
    listing_ = std::move(next);
    endResetModel();
}

void FileListModel::reread() {
    if (listing_.path().empty())
        throw Failure::of(Failure::PathNotFound);
    // The path is read in full before the listing it lives in is replaced.
    open(listing_.path());
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(listing_.names().size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const std::string& name = listing_.names()[static_cast<std::size_t>(index.row())];
    return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
}

} // namespace glimmer
