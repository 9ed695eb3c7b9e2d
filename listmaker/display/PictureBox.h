#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace glimmer {

// A picture box of the display window. It shows an image in device pixels (one image pixel
// on one screen pixel, also on HiDPI screens) at a place given in device pixels; what lies
// outside that place is the window's background.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    void setImage(const QImage& image, QRect place);
    const QImage& image() const { return image_; }
    QRect place() const { return place_; }
    // Sizes the box itself to its image, from the parent's top-left corner.
    void fitToImage();
    double devicePixels() const;

signals:
    void doubleClicked();
    // Right button released over the place that shows the image.
    void rightReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QRect place_;
};

} // namespace glimmer
