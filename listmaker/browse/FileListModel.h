#pragma once

#include "listmaker/readers/FolderReader.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The file list's rows: the names of one folder's files, shown lossy, kept as bytes.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // "" until a folder was opened.
    const std::string& path() const { return path_; }
    const std::vector<std::string>& names() const { return names_; }
    // Both throw on failure and keep the rows.
    void open(std::string_view path);
    void reread();
    void setReader(ReadFolder read) { read_ = std::move(read); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::string path_;
    std::vector<std::string> names_;
    ReadFolder read_ = FolderReader::read;
};

} // namespace glimmer
