#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace glimmer {

// The lines of lstFiles: all of one width, that of the widest entry, so the list scrolls
// sideways. Each line's text ends at the visible right edge, cut in the middle where it
// does not fit, so its file name shows; scrolled to its end, the whole entry shows.
class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Follows the view's model: its width is measured again after every change.
    explicit EntryDelegate(QAbstractItemView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void measure();

    QAbstractItemView& view_;
    int lineWidth_ = 0;
};

} // namespace glimmer
