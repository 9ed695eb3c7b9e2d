/*
 * Computes each control's result rectangle from its place and its needed size, in two passes. The
 * first works across: it widens controls, then columns, and settles the final widths, from which
 * wrapping captions get their heights. The second works down: it turns the added heights into
 * pushes, then levels the bottom row and stretches the tall lists. The place rectangles stay
 * untouched throughout, because both passes measure against the old layout.
 */
#include "listmaker/WindowLayout.h"

#include <algorithm>
#include <map>

namespace glimmer {
namespace {

constexpr int kColumns = 4;
constexpr int kAligned = 3; // pixels: a right edge this near the column's counts as on it

// QRect's bottom() is the last row inside, so equal values overlap, while rows 10 to 19 and 20 to
// 29 do not.
bool overlapVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

} // namespace

// Each item's column is used as an array index without a check, so it must be 0 to 3.
QSize WindowLayout::arrange(std::vector<Item>& items, QSize client) {
    int columnRight[kColumns] = {};
    for (const Item& item : items)
        columnRight[item.column] = std::max(columnRight[item.column], item.place.right());

    // Across: each control grows to its caption; the ones right of it in its row move along.
    std::vector<int> left(items.size()), width(items.size());
    int extra[kColumns] = {};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        int shift = 0;
        for (const Item& other : items)
            if (&other != &item && other.column == item.column &&
                overlapVertically(other.place, item.place) &&
                other.place.left() < item.place.left())
                shift += std::max(0, other.neededWidth - other.place.width());
        left[i] = item.place.left() + shift;
        width[i] = std::max(item.place.width(), item.neededWidth);
        // How far the furthest control now passes the column's old right edge: left 10 and width
        // 75 against an edge at 69 give 10 + 75 - 1 - 69 = 15.
        extra[item.column] =
            std::max(extra[item.column], left[i] + width[i] - 1 - columnRight[item.column]);
    }
    // Each column moves by the growth of those left of it: extras of 15, 0, 5 and 0 give shifts of
    // 0, 15, 15 and 20.
    int shift[kColumns] = {};
    for (int column = 1; column < kColumns; ++column)
        shift[column] = shift[column - 1] + extra[column - 1];
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        const int newRight = columnRight[item.column] + extra[item.column] + shift[item.column];
        left[i] += shift[item.column];
        // Controls that ended at the column's right edge still end there after it has moved.
        if (item.fillsColumn || item.place.right() >= columnRight[item.column] - kAligned)
            width[i] = newRight - left[i] + 1;
        item.result = QRect(left[i], item.place.top(), width[i], item.place.height());
        int height = std::max(item.place.height(), item.neededHeight);
        // Asked after the width is final, since the wrapping depends on it.
        if (item.heightFor)
            height = std::max(height, item.heightFor(width[i]));
        item.result.setHeight(height);
    }

    // Down: a control grown taller pushes what lies below it in its column.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // From the top down, so that a control's own push is complete before it is passed on to those
    // below.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return items[a].place.top() < items[b].place.top();
    });
    std::map<std::size_t, int> pushed;
    for (const std::size_t i : order) {
        Item& item = items[i];
        item.result.moveTop(item.place.top() + pushed[i]);
        for (const std::size_t j : order) {
            const Item& below = items[j];
            if (j == i || below.column != item.column || below.place.top() <= item.place.bottom() ||
                !overlapHorizontally(below.place, item.place))
                continue;
            // Free space is used up first, down to 2 pixels. With an old bottom of 29, a new one
            // of 44 and the next control at 40, the gap is 10 and the push 44 + 1 + 2 - 40 = 7. A
            // negative result pushes nothing, because pushed starts at 0.
            const int gap = below.place.top() - item.place.bottom() - 1;
            const int needed = item.result.bottom() + 1 + std::min(gap, 2) - below.place.top();
            pushed[j] = std::max(pushed[j], needed);
        }
    }
    for (const std::size_t i : order)
        items[i].result.moveTop(items[i].place.top() + pushed[i]);

    // The controls of the bottom row stay level with each other at the bottom, and the lists
    // above them grow with them; the window holds what reaches furthest down.
    const auto bottomRow = [&](const Item& item) {
        return item.place.top() > client.height() * 4 / 5;
    };
    int down = 0;
    // The largest push in the bottom row becomes the push of the whole row.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (bottomRow(items[i]))
            down = std::max(down, pushed[i]);
    // The smallest distance from a control to the client's lower edge; negative when one reaches
    // past it, which counts as 0 below.
    int bottomMargin = client.height();
    for (const Item& item : items)
        bottomMargin = std::min(bottomMargin, client.height() - 1 - item.place.bottom());
    int lowest = 0;
    for (Item& item : items) {
        if (bottomRow(item))
            item.result.moveTop(item.place.top() + down);
        else if (item.place.height() > client.height() / 2)
            item.result.setHeight(item.result.height() + down);
        lowest = std::max(lowest, item.result.bottom());
    }
    // Keeps the old bottom margin and never shrinks the window: lowest 396 with a margin of 10
    // gives 396 + 1 + 10 = 407.
    const int height = std::max(client.height(), lowest + 1 + std::max(bottomMargin, 0));
    return {client.width() + shift[kColumns - 1] + extra[kColumns - 1], height};
}

} // namespace glimmer
