#pragma once

#include "listmaker/readers/FolderReader.h"

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The folder list's rows: the ancestors of the open folder from the root down, the open
// folder, then its subfolders. Rows count from the top; list indexes count the subfolders
// from 0 and the open folder and its ancestors as -1, -2, ...
class FolderListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // How deep a row sits below the root, for the indentation.
    static constexpr int DepthRole = Qt::UserRole + 1;

    explicit FolderListModel(QIcon openFolder = {}, QIcon closedFolder = {},
                             QObject* parent = nullptr);

    // Reads the folder; on failure throws and keeps the rows.
    void open(std::string_view path);
    void setReader(ReadFolder read) { read_ = std::move(read); }

    // "" until a folder was opened.
    const std::string& path() const { return path_; }
    int listCount() const { return static_cast<int>(subfolders_.size()); }
    // The full path at a list index; throws Failure 5 outside -depth-1 .. listCount-1.
    std::string list(int index) const;

    int listIndexOfRow(int row) const;
    // -1 when no row has this list index.
    int rowOfListIndex(int index) const;
    std::string rowName(int row) const;
    // 0 for the root; a subfolder sits one deeper than the open folder.
    int rowDepth(int row) const;
    // The open folder and its ancestors show open, the subfolders closed.
    bool rowIsOpen(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int ancestorCount() const { return static_cast<int>(ancestors_.size()); }

    std::string path_;
    std::vector<std::string> ancestors_;
    std::vector<std::string> subfolders_;
    ReadFolder read_ = FolderReader::read;
    QIcon openFolder_;
    QIcon closedFolder_;
};

} // namespace glimmer
