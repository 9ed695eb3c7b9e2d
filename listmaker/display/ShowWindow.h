#pragma once

#include "listmaker/display/DisplaySurface.h"

#include <QImage>
#include <QWidget>
#include <array>

class QPushButton;

namespace glimmer {

class PictureBox;

// The display window's widgets: a black, frameless top-level window with the two picture
// boxes and the three buttons. The logic lives in frmShow.
class ShowWindow : public QWidget {
    Q_OBJECT
public:
    ShowWindow();

    PictureBox* picFrom() const { return picFrom_; }
    PictureBox* picTo() const { return picTo_; }
    QPushButton* cmdSwitch(int index) const {
        return cmdSwitch_.at(static_cast<std::size_t>(index));
    }
    QPushButton* cmdClose() const { return cmdClose_; }

    // The inner size in device pixels, where the display paints.
    QSize devicePixelSize() const;
    DisplaySurface& surface() { return surface_; }
    // The picture that picFrom holds (opaque), kept while the window is open.
    QImage fromPicture;

signals:
    // Close, Esc, a double-click on the background, or the window manager's close.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PictureBox* picTo_;
    PictureBox* picFrom_;
    QPushButton* cmdClose_;
    std::array<QPushButton*, 2> cmdSwitch_{};
    DisplaySurface surface_;
};

} // namespace glimmer
