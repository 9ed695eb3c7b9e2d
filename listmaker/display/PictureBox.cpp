/*
 * Draws an image pixel for pixel and reports mouse actions as signals. The image and its place are
 * in device pixels while Qt's widget coordinates are logical, so each crossing multiplies or
 * divides by the ratio.
 */
#include "listmaker/display/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace glimmer {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

double PictureBox::devicePixels() const {
    return devicePixelRatioF();
}

void PictureBox::setImage(const QImage& image, QRect place) {
    image_ = image;
    place_ = place;
    update();
}

void PictureBox::fitToImage() {
    const double ratio = devicePixels();
    // Rounded up to keep the last column: 101 pixels at ratio 2 need 51 units.
    setGeometry(0, 0, static_cast<int>(std::ceil(image_.width() / ratio)),
                static_cast<int>(std::ceil(image_.height() / ratio)));
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    const double ratio = devicePixels();
    QImage shown = image_;
    // Set on a copy, leaving image_ as it was given.
    shown.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(place_.x() / ratio, place_.y() / ratio), shown);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Accepted so that the parent window does not handle the same double-click too.
    event->accept();
    emit doubleClicked();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        return;
    const QPointF at = event->position() * devicePixels();
    if (place_.contains(
            QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())))))
        emit rightReleased();
}

} // namespace glimmer
