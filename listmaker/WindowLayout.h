#pragma once

#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace glimmer {

// Places the List Maker's controls on the grid of their table of places. A caption wider
// than its control makes the control grow to the right, and the column with it: what lies
// further right moves along. A caption that wraps makes its control grow down, and what lies
// below it in its column moves down. The order of the controls, left to right and top to
// bottom, stays the table's.
class WindowLayout {
public:
    struct Item {
        QRect place;    // from the table, in pixels
        int column = 0; // 0 to 3, left to right
        int neededWidth = 0;
        int neededHeight = 0;
        // A wrapping caption: the height it needs at a width.
        std::function<int(int width)> heightFor;
        // Takes the column's whole width.
        bool fillsColumn = false;
        QRect result;
    };

    // Arranges the items; returns the client size that holds them.
    static QSize arrange(std::vector<Item>& items, QSize client);
};

} // namespace glimmer
