#include "listmaker/browse/VolumeModel.h"

#include <QFile>

#include <algorithm>

namespace glimmer {

void VolumeModel::setMountPoints(std::vector<std::string> mountPoints) {
    beginResetModel();
    mountPoints_ = std::move(mountPoints);
    endResetModel();
}

const std::string& VolumeModel::mountPoint(int row) const {
    return mountPoints_.at(static_cast<std::size_t>(row));
}

int VolumeModel::rowOf(const std::string& mountPoint) const {
    const auto found = std::find(mountPoints_.begin(), mountPoints_.end(), mountPoint);
    return found == mountPoints_.end() ? -1 : static_cast<int>(found - mountPoints_.begin());
}

int VolumeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mountPoints_.size());
}

QVariant VolumeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const std::string& point = mountPoints_[static_cast<std::size_t>(index.row())];
    return QFile::decodeName(QByteArray(point.data(), qsizetype(point.size())));
}

} // namespace glimmer
