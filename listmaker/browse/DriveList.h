#pragma once

#include <QComboBox>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class VolumeModel;

// Drive1: the mounted volumes. The table is read again whenever the box opens or the drive
// is set, so that media mounted meanwhile show up.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Gives the mount points, as VolumeModel::current does.
    using VolumeSource = std::function<std::vector<std::string>()>;

    explicit DriveList(VolumeSource volumes, QWidget* parent = nullptr);

    // The mount point of the selected volume; "" before the first selection.
    const std::string& Drive() const { return drive_; }
    // Selects the volume that holds the path; raises Change when that is another volume.
    // Throws Failure 5 for an empty path.
    void setDrive(std::string_view path);
    // Shows the volume that holds the path without raising Change: keeps the box in step
    // with a folder list that was moved by itself.
    void showDriveOf(std::string_view path);
    void showPopup() override;

signals:
    void Change();

private:
    const std::string& volumeOf(std::string_view path);
    void select(const std::string& mountPoint, bool notify);
    void reread();

    VolumeSource volumes_;
    VolumeModel* model_;
    std::string drive_;
};

} // namespace glimmer
