#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace glimmer {

// The lines of lstFiles: all of one width, that of the widest entry up to three widths of
// the list (the view scrolls sideways to it); a line wider still is cut in the middle, so
// its file name shows. The tool tip shows the whole entry.
class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Follows the view's model: its width is measured again after every change.
    explicit EntryDelegate(QAbstractItemView& view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    int lineWidth() const { return lineWidth_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void measure();

    QAbstractItemView& view_;
    int lineWidth_ = 0;
};

} // namespace glimmer
