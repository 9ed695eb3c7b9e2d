/*
 * Shows the open folder among its ancestors and subfolders and turns a double click or Enter into
 * opening another folder. Both gestures end in openRow, which maps the row to a full path and
 * hands it to setPath; that refills the model, highlights the open folder and then emits Change.
 * Callers speak in list indexes, the view in rows, and the model converts between them.
 */
#include "listmaker/browse/FolderList.h"

#include "listmaker/browse/FolderItemDelegate.h"
#include "listmaker/browse/FolderListModel.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"

#include <QKeyEvent>
#include <QStyle>

namespace glimmer {

FolderList::FolderList(QWidget* parent)
    : DropListView(parent),
      model_(new FolderListModel(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                 style()->standardIcon(QStyle::SP_DirClosedIcon), this)) {
    setModel(model_);
    setItemDelegate(new FolderItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { silent([&] { openRow(index.row()); }); });
}

const std::string& FolderList::Path() const {
    return model_->path();
}

void FolderList::setPath(std::string_view path) {
    // The model stores the normalized path, so another spelling that normalizes to the open folder
    // raises no signal either.
    if (PathText::normalized(path) == Path())
        return;
    model_->open(path);
    // The reset dropped the view's current item, so the open folder is highlighted afresh before
    // listeners hear of the change.
    setListIndex(-1);
    emit Change();
}

int FolderList::ListIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->listIndexOfRow(current.row()) : -1;
}

void FolderList::setListIndex(int index) {
    const int row = model_->rowOfListIndex(index);
    if (row < 0)
        throw Failure::of(Failure::InvalidCall);
    const QModelIndex target = model_->index(row);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

int FolderList::ListCount() const {
    return model_->listCount();
}

std::string FolderList::List(int index) const {
    return model_->list(index);
}

void FolderList::setReader(ReadFolder read) {
    model_->setReader(std::move(read));
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        const int row = currentIndex().row();
        silent([&] { openRow(row); });
        event->accept();
        return;
    }
    DropListView::keyPressEvent(event);
}

void FolderList::openRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    // List returns a copy, so the path outlives the rows that setPath replaces.
    setPath(List(model_->listIndexOfRow(row)));
}

} // namespace glimmer
