/*
 * Shifts each row by its depth from the model, 8 pixels a level, so depth 3 starts 24 pixels in.
 */
#include "listmaker/browse/FolderItemDelegate.h"

#include "listmaker/browse/FolderListModel.h"

namespace glimmer {
namespace {

int indentOf(const QModelIndex& index) {
    return index.data(FolderListModel::DepthRole).toInt() * FolderItemDelegate::indentPixels;
}

} // namespace

void FolderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem shifted(option);
    // Moves the left edge and keeps the right one, so the row gets narrower.
    shifted.rect.setLeft(option.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize FolderItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // Adds the same indent, so that deep names still have room.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}

} // namespace glimmer
