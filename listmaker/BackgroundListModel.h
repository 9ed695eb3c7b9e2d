#pragma once

#include "listmaker/BackgroundList.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// lstFiles' lines: one per entry of the list it was last refreshed from, read from that
// list itself (no copy, no widget per line). It also takes drops of shell items.
class BackgroundListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using DropHandler = std::function<void(const std::optional<std::vector<std::string>>&)>;

    explicit BackgroundListModel(QObject* parent = nullptr);

    // Shows `list` from now on; every view forgets its lines and their selection.
    void showList(std::shared_ptr<const BackgroundList> list);
    // The entry bytes of a line.
    const std::string& line(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setDropHandler(DropHandler handler) { dropHandler_ = std::move(handler); }
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    std::shared_ptr<const BackgroundList> list_;
    // Counted at the last refresh: adds show up only when the list is refreshed again.
    int rows_ = 0;
    DropHandler dropHandler_;
};

} // namespace glimmer
