#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace glimmer {

// The drive box's rows: one mount point each, shown by name, kept as bytes.
class VolumeModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setMountPoints(std::vector<std::string> mountPoints);
    const std::string& mountPoint(int row) const;
    // -1 when the mount point is not listed.
    int rowOf(const std::string& mountPoint) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> mountPoints_;
};

} // namespace glimmer
