#include "listmaker/browse/DriveList.h"

#include "listmaker/browse/PathText.h"
#include "listmaker/browse/VolumeModel.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"

#include <algorithm>

namespace glimmer {

DriveList::DriveList(VolumeSource volumes, QWidget* parent)
    : QComboBox(parent), volumes_(std::move(volumes)), model_(new VolumeModel(this)) {
    setModel(model_);
    reread();
    connect(this, &QComboBox::activated, this, [this](int row) {
        silent([&] {
            if (row >= 0 && row < model_->rowCount())
                select(model_->mountPoint(row), true);
        });
    });
}

void DriveList::setDrive(std::string_view path) {
    if (path.empty())
        throw Failure::of(Failure::InvalidCall);
    reread();
    select(volumeOf(path), true);
}

void DriveList::showDriveOf(std::string_view path) {
    if (path.empty())
        return;
    select(volumeOf(path), false);
}

void DriveList::showPopup() {
    silent([&] { reread(); });
    QComboBox::showPopup();
}

const std::string& DriveList::volumeOf(std::string_view path) {
    return table_.volumeOf(PathText::normalized(path));
}

void DriveList::select(const std::string& mountPoint, bool notify) {
    const std::string chosen = mountPoint; // may point into the table that reread replaces
    const bool changed = chosen != drive_;
    drive_ = chosen;
    if (changed)
        showVolumes();
    setCurrentIndex(model_->rowOf(drive_));
    if (changed && notify)
        emit Change();
}

void DriveList::reread() {
    table_ = volumes_ ? volumes_() : VolumeTable::current();
    showVolumes();
}

void DriveList::showVolumes() {
    std::vector<std::string> points = table_.mountPoints();
    // A volume that went away while it was shown stays until another is chosen.
    if (!drive_.empty() && std::find(points.begin(), points.end(), drive_) == points.end()) {
        points.push_back(drive_);
        std::sort(points.begin(), points.end());
    }
    model_->setMountPoints(std::move(points));
    setCurrentIndex(model_->rowOf(drive_));
}

} // namespace glimmer
