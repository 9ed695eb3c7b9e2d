/*
 * Reads one folder's file names through the replaceable reader and serves them to a view as rows.
 * Opening fetches the names before the reset starts, so a reader that throws leaves rows and path
 * untouched. Rereading is an opening with the stored path, so it needs an earlier successful one.
 */
#include "listmaker/browse/FileListModel.h"

#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"

#include <QFile>

namespace glimmer {

void FileListModel::open(std::string_view path) {
    std::string folder = PathText::normalized(path);
    auto names = read_(folder, EntryKind::Files);
    beginResetModel();
    names_ = std::move(names);
    path_ = std::move(folder);
    endResetModel();
}

void FileListModel::reread() {
    if (path_.empty())
        throw Failure::of(Failure::PathNotFound);
    // Copied: the path is read in full before the one it came from is replaced.
    open(std::string(path_));
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const std::string& name = names_[static_cast<std::size_t>(index.row())];
    return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
}

} // namespace glimmer
