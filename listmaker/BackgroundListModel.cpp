/*
 * Presents a shared BackgroundList to Qt views as flat rows, fetching an entry through line when a
 * view asks for it, and passes dropped files to a handler. After a removal showList must run again
 * before rows are read, since item throws for a row past the list's end.
 */
#include "listmaker/BackgroundListModel.h"

#include "listmaker/DroppedFiles.h"

#include <QFile>
#include <QMimeData>

#include <climits>

namespace glimmer {

BackgroundListModel::BackgroundListModel(QObject* parent) : QAbstractListModel(parent) {}

void BackgroundListModel::showList(std::shared_ptr<const BackgroundList> list) {
    // The reset brackets both changes, so that views drop their old indexes and do not pair the
    // new list with the old count.
    beginResetModel();
    list_ = std::move(list);
    // Qt counts rows in int, so a longer list is cut off at INT_MAX.
    rows_ = list_ ? int(std::min<std::size_t>(list_->count(), INT_MAX)) : 0;
    endResetModel();
}

const std::string& BackgroundListModel::line(int row) const {
    return list_->item(std::size_t(row) + 1);
}

int BackgroundListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : rows_;
}

QVariant BackgroundListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_)
        return {};
    const std::string& entry = line(index.row());
    // The byte array only borrows the entry's bytes, which is enough as decodeName builds its own
    // string.
    return QFile::decodeName(QByteArray::fromRawData(entry.data(), qsizetype(entry.size())));
}

Qt::ItemFlags BackgroundListModel::flags(const QModelIndex& index) const {
    // An invalid index stands for the area outside the lines, where drops are welcome too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
}

QStringList BackgroundListModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

Qt::DropActions BackgroundListModel::supportedDropActions() const {
    // Never a move: a source told that its items moved may delete them.
    return Qt::CopyAction | Qt::LinkAction;
}

bool BackgroundListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                          const QModelIndex&) const {
    return data && data->hasUrls() && (action & supportedDropActions());
}

bool BackgroundListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex&) {
    if (!data || !dropHandler_ || !(action & supportedDropActions()))
        return false;
    dropHandler_(droppedFiles(*data));
    return true;
}

} // namespace glimmer
