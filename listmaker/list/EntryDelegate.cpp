#include "listmaker/list/EntryDelegate.h"

#include "listmaker/list/BackgroundListModel.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <queue>
#include <vector>

namespace glimmer {
namespace {

// Measuring 100,000 lines would cost more than laying them out: the widest line is taken
// from the longest ones by their length.
constexpr int kMeasured = 64;
// A line wider than this is cut in the middle even when scrolled to its end.
constexpr int kMostWidth = 20000;

} // namespace

EntryDelegate::EntryDelegate(QAbstractItemView& view) : QStyledItemDelegate(&view), view_(view) {
    // What a line shows depends on how far the list is scrolled: all of it is drawn again.
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { view_.viewport()->update(); });
    const auto later = [this] { QTimer::singleShot(0, this, &EntryDelegate::measure); };
    const auto watch = [this, later](QAbstractItemModel* model) {
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
    };
    watch(view.model());
    measure();
}

void EntryDelegate::measure() {
    const QAbstractItemModel* model = view_.model();
    const int rows = model ? model->rowCount() : 0;
    // The entries' own bytes tell their length without decoding 100,000 texts.
    const auto* lines = qobject_cast<const BackgroundListModel*>(model);
    const auto lengthOf = [&](int row) -> qsizetype {
        if (lines)
            return qsizetype(lines->line(row).size());
        return model->index(row, 0).data().toString().size();
    };
    // The longest lines, smallest on top.
    using Line = std::pair<qsizetype, int>;
    std::priority_queue<Line, std::vector<Line>, std::greater<>> longest;
    for (int row = 0; row < rows; ++row) {
        const qsizetype length = lengthOf(row);
        if (int(longest.size()) < kMeasured)
            longest.emplace(length, row);
        else if (length > longest.top().first) {
            longest.pop();
            longest.emplace(length, row);
        }
    }
    const QFontMetrics metrics(view_.font());
    int widest = 0;
    for (; !longest.empty(); longest.pop())
        widest = std::max(widest, metrics.horizontalAdvance(
                                      model->index(longest.top().second, 0).data().toString()));
    // The text's own margins in the line, as the style draws them.
    const int width = std::min(widest + 2 * (metrics.averageCharWidth() + 4), kMostWidth);
    if (width != lineWidth_) {
        lineWidth_ = width;
        view_.doItemsLayout();
    }
}

void EntryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
}

void EntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // The text ends at the right edge of what is visible, cut in the middle to fit: the file
    // name always shows, and scrolling to the right opens the cut until the whole entry shows.
    QStyleOptionViewItem visible = option;
    visible.rect.setRight(std::min(option.rect.right(), view_.viewport()->width() - 1));
    QStyledItemDelegate::paint(painter, visible, index);
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(lineWidth_, view_.viewport()->width()));
    return size;
}

} // namespace glimmer
