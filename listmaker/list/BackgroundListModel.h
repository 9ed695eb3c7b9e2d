#pragma once

#include "listmaker/list/BackgroundList.h"

#include <QAbstractListModel>

#include <memory>
#include <string>

namespace glimmer {

// lstFiles' lines: one per entry of the list it was last refreshed from, read from that
// list itself (no copy, no widget per line).
class BackgroundListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit BackgroundListModel(QObject* parent = nullptr);

    // Shows `list` from now on; every view forgets its lines and their selection.
    void showList(std::shared_ptr<const BackgroundList> list);
    // The entry bytes of a line.
    const std::string& line(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const BackgroundList> list_;
    // Counted at the last refresh: adds show up only when the list is refreshed again.
    int rows_ = 0;
};

} // namespace glimmer
