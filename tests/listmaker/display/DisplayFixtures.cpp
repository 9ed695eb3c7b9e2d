/*
 * Builds reference images for display tests and compares them with what was really drawn. A source
 * picture goes through stretchedSource, is laid out as one block (plain, or four mirrored
 * quarters) and spread repeats that block over the surface. blankButtons then blacks out the same
 * rectangles in both images, and firstDifference reports the first mismatch as text. spread goes
 * through a QPixmap, so an application object must exist before an expected image is built.
 */
#include "tests/listmaker/display/DisplayFixtures.h"

#include "listmaker/display/ShowWindow.h"
#include "platform/messages/QtApplicationOnDemand.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace glimmer::test {

void ensureApplication() {
    if (QApplication::instance())
        return;
    // The offscreen platform cannot raise windows and says so at every display.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            // Only this one warning is dropped; other messages go on to the handler that was
            // installed before.
            if (text.contains(QStringLiteral("does not support raise")))
                return;
            if (previous)
                previous(type, context, text);
        });
    ensureQtApplication();
}

QImage patternPicture(int width, int height, int seed) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + seed * 11) % 256, (y * 53 + seed * 7) % 256,
                                  (x * 5 + y * 17 + seed) % 256));
    return picture;
}

namespace {

QImage spread(const QImage& block, QSize surface) {
    QImage out(surface, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    // Tiling starts at the top left corner; blocks that do not fit are cut at the right and bottom
    // edges.
    painter.drawTiledPixmap(out.rect(), QPixmap::fromImage(block));
    return out;
}

// Nearest-neighbour stretch of the picture less its last row, sampled at pixel centres.
QImage stretchedSource(const QImage& picture, int width, int height) {
    const int sourceWidth = picture.width();
    const int sourceHeight = picture.height() - 1;
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(std::floor((x + 0.5) * sourceWidth / width));
            // For a picture 48 high drawn at height 48, 47 source rows fill 48: y = 23 and y = 24
            // both read row 23, and y = 47 reads row 46.
            const int sy = static_cast<int>(std::floor((y + 0.5) * sourceHeight / height));
            out.setPixel(x, y, picture.pixel(sx, sy));
        }
    return out;
}

} // namespace

QImage expectedTiled(const QImage& picture, QSize surface) {
    return spread(stretchedSource(picture, picture.width(), picture.height()), surface);
}

QImage expectedMirrorTiled(const QImage& picture, QSize surface) {
    const int w = picture.width();
    const int h = picture.height();
    QImage block(2 * w, 2 * h, QImage::Format_RGB32);
    block.fill(Qt::black);
    QPainter painter(&block);
    painter.drawImage(0, 0, stretchedSource(picture, w, h));
    // The mirrored copy is one column wider and starts at w - 1, so it ends exactly at 2w - 1 and
    // overwrites the last column of the plain copy. The lower copies do the same with row h - 1,
    // so the drawing order decides the shared pixels.
    painter.drawImage(w - 1, 0, stretchedSource(picture, w + 1, h).mirrored(true, false));
    painter.drawImage(0, h - 1, stretchedSource(picture, w, h + 1).mirrored(false, true));
    painter.drawImage(w - 1, h - 1, stretchedSource(picture, w + 1, h + 1).mirrored(true, true));
    painter.end();
    return spread(block, surface);
}

void blankButtons(const ShowWindow& window, int scale, QImage& screen, QImage& expected) {
    for (const QWidget* button : {static_cast<const QWidget*>(window.cmdClose()),
                                  static_cast<const QWidget*>(window.cmdSwitch(0)),
                                  static_cast<const QWidget*>(window.cmdSwitch(1))}) {
        if (button->isHidden())
            continue;
        const QRect r(button->geometry().topLeft() * scale, button->geometry().size() * scale);
        for (QImage* image : {&screen, &expected}) {
            image->setDevicePixelRatio(1); // r is in device pixels already
            QPainter painter(image);
            painter.fillRect(r, Qt::black);
        }
    }
}

std::string firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
               " instead of " + std::to_string(expected.width()) + "x" +
               std::to_string(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            // Alpha is forced to opaque so that only colour counts.
            const QRgb a = actual.pixel(x, y) | 0xff000000u;
            const QRgb e = expected.pixel(x, y) | 0xff000000u;
            if (a != e)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QColor(a).name().toStdString() + " instead of " +
                       QColor(e).name().toStdString();
        }
    return {};
}

} // namespace glimmer::test
