/*
 * Keeps one branch of the folder tree as a flat list and answers the view's questions about names,
 * icons and depth. Opening gathers subfolders and ancestors first and swaps them in with the path
 * within one reset, so a failed read changes nothing and the three stay in step. The conversions
 * between rows and list indexes are arithmetic on the ancestor count, which is also the open
 * folder's row.
 */
#include "listmaker/browse/FolderListModel.h"

#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"
#include "platform/os/FileCalls.h"

#include <QFile>

namespace glimmer {

FolderListModel::FolderListModel(QIcon openFolder, QIcon closedFolder, QObject* parent)
    : QAbstractListModel(parent), openFolder_(std::move(openFolder)),
      closedFolder_(std::move(closedFolder)) {}

void FolderListModel::open(std::string_view path) {
    std::string folder = PathText::normalized(path);
    auto subfolders = read_(folder, EntryKind::Folders);
    auto ancestors = PathText::ancestors(folder);
    beginResetModel();
    ancestors_ = std::move(ancestors);
    subfolders_ = std::move(subfolders);
    path_ = std::move(folder);
    endResetModel();
}

std::string FolderListModel::list(int index) const {
    if (path_.empty())
        throw Failure::of(Failure::InvalidCall);
    if (index >= 0 && index < listCount())
        return os::joinPath(path_, subfolders_[static_cast<std::size_t>(index)]);
    if (index == -1)
        return path_;
    // With the ancestors /, /a and /a/b the count is 3: index -2 picks entry 2, the direct parent,
    // -4 picks entry 0, the root, and -5 fails because 3 is not below 3.
    if (index < -1 && -index - 2 < ancestorCount())
        return ancestors_[static_cast<std::size_t>(ancestorCount() + index + 1)];
    throw Failure::of(Failure::InvalidCall);
}

int FolderListModel::listIndexOfRow(int row) const {
    return row - ancestorCount() - 1;
}

int FolderListModel::rowOfListIndex(int index) const {
    const int row = index + ancestorCount() + 1;
    // Before a folder is opened rowCount is 0, so even index -1 gives no row.
    return row >= 0 && row < rowCount() ? row : -1;
}

std::string FolderListModel::rowName(int row) const {
    const int index = listIndexOfRow(row);
    if (index >= 0)
        return subfolders_.at(static_cast<std::size_t>(index));
    return PathText::lastName(list(index));
}

int FolderListModel::rowDepth(int row) const {
    // With 3 ancestors, rows 0 to 3 have depths 0 to 3 and each later row has depth 4.
    return row <= ancestorCount() ? row : ancestorCount() + 1;
}

bool FolderListModel::rowIsOpen(int row) const {
    return row <= ancestorCount();
}

int FolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || path_.empty() ? 0 : ancestorCount() + 1 + listCount();
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string name = rowName(index.row());
        return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
    }
    case Qt::DecorationRole:
        return rowIsOpen(index.row()) ? openFolder_ : closedFolder_;
    case DepthRole:
        return rowDepth(index.row());
    default:
        return {};
    }
}

} // namespace glimmer
