/*
 * A list view of one folder's files in which several can be selected. The model holds the path and
 * the names, while selection and current line live in the view's selection model. Calls that take
 * a line number go through rowAt(), which throws for a number outside the list.
 */
#include "listmaker/browse/FileList.h"

#include "listmaker/browse/FileListModel.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"

namespace glimmer {

FileList::FileList(QWidget* parent) : DropListView(parent), model_(new FileListModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Big folders: one row height for all, so the view never measures every name.
    setUniformItemSizes(true);
}

const std::string& FileList::Path() const {
    return model_->path();
}

void FileList::setPath(std::string_view path) {
    // The same folder spelled another way changes nothing: no reading and no signal. Refresh() is
    // the way to read it again.
    if (PathText::normalized(path) == Path())
        return;
    // Opened before the signal, so handlers already see the new path and names; if opening throws,
    // no signal goes out.
    model_->open(path);
    emit PathChange();
}

int FileList::ListCount() const {
    return model_->rowCount();
}

const std::string& FileList::List(int index) const {
    // Called only for its range check, which must come before the unchecked subscript.
    rowAt(index);
    return model_->names()[static_cast<std::size_t>(index)];
}

bool FileList::Selected(int index) const {
    return selectionModel()->isSelected(rowAt(index));
}

void FileList::setSelected(int index, bool selected) {
    selectionModel()->select(rowAt(index), selected ? QItemSelectionModel::Select
                                                    : QItemSelectionModel::Deselect);
}

int FileList::ListIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void FileList::setListIndex(int index) {
    const QModelIndex target = index == -1 ? QModelIndex() : rowAt(index);
    // NoUpdate moves the current line and leaves the selection as it is. -1 gives an invalid
    // index, which clears the current line; other negative numbers throw in rowAt().
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    if (target.isValid())
        scrollTo(target);
}

void FileList::Refresh() {
    model_->reread();
}

void FileList::setReader(ReadFolder read) {
    model_->setReader(std::move(read));
}

// With three files 0 to 2 pass, and -1 and 3 throw; in an empty list every number throws.
QModelIndex FileList::rowAt(int index) const {
    if (index < 0 || index >= ListCount())
        throw Failure::of(Failure::InvalidCall);
    return model_->index(index);
}

} // namespace glimmer
