#pragma once

#include "listmaker/list/BackgroundList.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <memory>
#include <string>
#include <vector>

namespace glimmer {

// lstFiles without its widget: one line per entry of the list it was last refreshed from,
// read from that list itself (no copy, no widget per line), and the lines' extended
// multi-selection. A view shows it with setModel(&model) and setSelectionModel(&selection()).
class BackgroundListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit BackgroundListModel(QObject* parent = nullptr);

    QItemSelectionModel& selection() { return selection_; }

    // RefreshList: the lines become the entries of `list`, in order; every view forgets its
    // lines and the selection goes.
    void refreshList(std::shared_ptr<const BackgroundList> list);

    int listCount() const { return rows_; }
    // The entry bytes of a line.
    const std::string& line(int row) const;
    void setSelected(int row, bool selected);
    // The selected lines, from the first to the last.
    std::vector<int> selectedRows() const;

    // Remove Selected: each selected line, from the last to the first, leaves `cNames` by
    // its key and leaves the box. Nothing happens without a selected line.
    void removeSelected(const std::shared_ptr<BackgroundList>& cNames);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void mark(const QItemSelection& ranges, char value);

    std::shared_ptr<const BackgroundList> list_;
    // Counted at the last refresh: adds show up only when the list is refreshed again.
    int rows_ = 0;
    QItemSelectionModel selection_{this};
    // The selected lines, one mark each, kept in step with the selection's changes: reading
    // the selection itself would copy all its ranges.
    std::vector<char> marked_;
    // Kept from one removal to the next, so a large one allocates nothing.
    std::vector<std::size_t> positions_;
};

} // namespace glimmer
