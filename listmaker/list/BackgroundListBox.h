#pragma once

#include "listmaker/list/BackgroundListModel.h"

#include <QItemSelectionModel>

#include <memory>
#include <string>
#include <vector>

namespace glimmer {

class BackgroundList;

// lstFiles without its widget: the lines and their extended multi-selection. A view shows
// it with setModel(&model()) and setSelectionModel(&selection()).
class BackgroundListBox {
public:
    BackgroundListBox();

    BackgroundListModel& model() { return model_; }
    QItemSelectionModel& selection() { return selection_; }

    // RefreshList: the lines become the entries of `list`, in order; the selection goes.
    void refreshList(std::shared_ptr<const BackgroundList> list);

    int listCount() const { return model_.rowCount(); }
    const std::string& line(int row) const { return model_.line(row); }
    bool selected(int row) const;
    void setSelected(int row, bool selected);
    // The selected lines, from the first to the last.
    std::vector<int> selectedRows() const;

    // Remove Selected: each selected line, from the last to the first, leaves `cNames` by
    // its key and leaves the box. Nothing happens without a selected line.
    void removeSelected(const std::shared_ptr<BackgroundList>& cNames);

private:
    BackgroundListModel model_;
    QItemSelectionModel selection_;
};

} // namespace glimmer
