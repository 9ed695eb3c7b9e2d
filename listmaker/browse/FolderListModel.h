#pragma once

#include "listmaker/browse/FolderListing.h"

#include <QAbstractListModel>
#include <QIcon>

namespace glimmer {

// The folder list's rows over a FolderListing.
class FolderListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // How deep a row sits below the root, for the indentation.
    static constexpr int DepthRole = Qt::UserRole + 1;

    FolderListModel(QIcon openFolder, QIcon closedFolder, QObject* parent = nullptr);

    const FolderListing& listing() const { return listing_; }
    // Reads the folder; on failure throws and keeps the rows.
    void open(std::string_view path);
    void setReader(ReadFolder read) { read_ = std::move(read); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FolderListing listing_;
    ReadFolder read_ = FolderReader::read;
    QIcon openFolder_;
    QIcon closedFolder_;
};

} // namespace glimmer
