#pragma once

#include "listmaker/browse/FileListing.h"

#include <QAbstractListModel>

namespace glimmer {

// The file list's rows over a FileListing: names shown lossy, kept as bytes.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const FileListing& listing() const { return listing_; }
    // Both throw on failure and keep the rows.
    void open(std::string_view path);
    void reread();
    void setReader(ReadFolder read) { read_ = std::move(read); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FileListing listing_;
    ReadFolder read_ = FolderReader::read;
};

} // namespace glimmer
