#pragma once

#include "listmaker/browse/DropListView.h"
#include "listmaker/readers/FolderReader.h"

#include <string>
#include <string_view>

namespace glimmer {

class FileListModel;

// File1: the files of one folder, with extended multi-selection.
class FileList : public DropListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder shown; "" until one was read.
    const std::string& Path() const;
    // Reads another folder and raises PathChange; the same folder again changes nothing.
    // Throws Failure, and stays as it was, when the folder can't be read.
    void setPath(std::string_view path);

    int ListCount() const;
    // The file name at an index from 0, without the folder. Throws Failure 5 outside.
    const std::string& List(int index) const;
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    // The current item (the focus rectangle), -1 for none.
    int ListIndex() const;
    // Moves the focus rectangle without touching the selection; -1 clears it.
    void setListIndex(int index);
    // Reads the folder again; the selection and the current item are lost.
    void Refresh();
    // Where the files are read from; FolderReader::read unless replaced.
    void setReader(ReadFolder read);

signals:
    void PathChange();

private:
    QModelIndex rowAt(int index) const;

    FileListModel* model_;
};

} // namespace glimmer
