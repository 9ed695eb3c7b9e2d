#pragma once

#include "listmaker/browse/DropListView.h"
#include "listmaker/readers/FolderReader.h"

#include <string>
#include <string_view>

namespace glimmer {

class FolderListModel;

// Dir1: the open folder with its ancestors and subfolders. A click highlights a row, a
// double click (or Enter) opens it.
class FolderList : public DropListView {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder; "" until one was opened.
    const std::string& Path() const;
    // Opens another folder and raises Change; the same folder again changes nothing. Throws
    // Failure, and stays as it was, when the path is no folder that can be opened.
    void setPath(std::string_view path);

    // The highlighted row: 0 .. ListCount-1 a subfolder, -1 the open folder, -2 its parent...
    int ListIndex() const;
    // Throws Failure 5 when no row has that index.
    void setListIndex(int index);
    int ListCount() const;
    // The full path at a list index (negative ones included).
    std::string List(int index) const;
    // Where the folders are read from; FolderReader::read unless replaced.
    void setReader(ReadFolder read);

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openRow(int row);

    FolderListModel* model_;
};

} // namespace glimmer
