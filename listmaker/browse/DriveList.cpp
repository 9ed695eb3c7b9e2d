#include "listmaker/browse/DriveList.h"

#include "listmaker/browse/VolumeModel.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace glimmer {
namespace {

// A screen reader names the box by its name and reads the drive as its value; Qt's own
// combo box would give the drive as the name too.
class DriveListAccessible : public QAccessibleWidget {
public:
    explicit DriveListAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return static_cast<const QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* driveListAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(DriveList::staticMetaObject.className()) &&
        object->isWidgetType())
        return new DriveListAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

DriveList::DriveList(VolumeSource volumes, QWidget* parent)
    : QComboBox(parent), volumes_(std::move(volumes)), model_(new VolumeModel(this)) {
    static const bool accessible = [] {
        QAccessible::installFactory(driveListAccessible);
        return true;
    }();
    (void)accessible;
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
    // Read before the lookup, so that a path on a newly mounted volume finds that volume.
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
    return model_->volumeOf(PathText::normalized(path));
}

void DriveList::select(const std::string& mountPoint, bool notify) {
    const std::string chosen = mountPoint; // may point into the volumes that reread replaces
    const bool changed = chosen != drive_;
    drive_ = chosen;
    if (changed)
        model_->keep(drive_);
    // Set even when the drive is the same, so that the box shows the row of drive_. Change comes
    // last, when Drive() already gives the new value.
    setCurrentIndex(model_->rowOf(drive_));
    if (changed && notify)
        emit Change();
}

void DriveList::reread() {
    // A volume that went away while it was shown stays until another is chosen.
    model_->setVolumes(volumes_ ? volumes_() : VolumeModel::current(), drive_);
    // The rows may have moved with the new table, so the row is looked up again.
    setCurrentIndex(model_->rowOf(drive_));
}

} // namespace glimmer
