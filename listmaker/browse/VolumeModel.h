#pragma once

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// The drive box's rows: the mounted volumes by mount point, shown by name, kept as bytes.
// The volumes as last read are real file systems, "/" always among them, sorted.
class VolumeModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The mount points in the text of /proc/self/mountinfo.
    static std::vector<std::string> fromMountInfo(std::string_view text);
    // This process's mount points; only "/" when they can't be read.
    static std::vector<std::string> current();

    // The volumes as read; the rows show them from now on, with `kept` among them also when
    // it went away meanwhile (a volume shown stays until another is chosen).
    void setVolumes(std::vector<std::string> mountPoints, const std::string& kept = {});
    // The row of `kept` again, when it is no longer among the volumes read.
    void keep(const std::string& kept);
    // The volume read that is the longest whole-name prefix of a normalized absolute path.
    const std::string& volumeOf(std::string_view path) const;

    const std::string& mountPoint(int row) const;
    // -1 when the mount point is not listed.
    int rowOf(const std::string& mountPoint) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> volumes_{"/"};
    std::vector<std::string> rows_;
};

} // namespace glimmer
