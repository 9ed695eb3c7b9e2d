/*
 * Builds the display window's widgets and funnels every way of closing it into the closeRequested
 * signal. The constructor creates the picture boxes and buttons as children, which Qt deletes with
 * the window, and connects them. Nothing here closes or hides the window itself; that is left to
 * whoever receives the signal.
 */
#include "listmaker/display/ShowWindow.h"

#include "listmaker/KeyboardRules.h"
#include "listmaker/display/PictureBox.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <cmath>

namespace glimmer {

namespace {

// Design places in twips, at 15 twips per logical pixel.
QRect designPlace(int left, int top, int width, int height) {
    // Integer division: a width of 10050 twips becomes 670 pixels, a height of 7845 becomes 523.
    return {left / 15, top / 15, width / 15, height / 15};
}

} // namespace

ShowWindow::ShowWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // The object must survive a close, as its owner decides when it is destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(designPlace(3810, 1590, 10050, 7845));

    // Created bottom first: later siblings stack above earlier ones.
    picTo_ = new PictureBox(this);
    picTo_->setObjectName(QStringLiteral("picTo"));
    picTo_->setGeometry(designPlace(1275, 2775, 4740, 4590));
    picFrom_ = new PictureBox(this);
    picFrom_->setObjectName(QStringLiteral("picFrom"));
    picFrom_->setGeometry(designPlace(0, 0, 2940, 1740));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setGeometry(designPlace(7725, 7350, 765, 315));
    cmdClose_->hide();
    // Index 1 is Next and index 0 is Prev; callers of cmdSwitch(index) rely on this order.
    cmdSwitch_[1] = new QPushButton(QStringLiteral("&Next"), this);
    cmdSwitch_[1]->setGeometry(designPlace(6975, 7350, 615, 315));
    cmdSwitch_[0] = new QPushButton(QStringLiteral("&Prev"), this);
    cmdSwitch_[0]->setGeometry(designPlace(6225, 7350, 615, 315));
    cmdSwitch_[0]->setObjectName(QStringLiteral("cmdSwitch0"));
    cmdSwitch_[1]->setObjectName(QStringLiteral("cmdSwitch1"));

    // PictureBox accepts its double-clicks, so they do not reach this window's own handler and
    // need this connection.
    connect(picTo_, &PictureBox::doubleClicked, this, &ShowWindow::closeRequested);
    // Esc closes even while cmdClose is hidden during a drawing.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works whichever child of the window has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &ShowWindow::closeRequested);
    connect(cmdClose_, &QPushButton::clicked, this, &ShowWindow::closeRequested);
    KeyboardRules::applyTo(*this);
}

QSize ShowWindow::devicePixelSize() const {
    // The logical size is scaled and rounded to the nearest pixel: a height of 523 at ratio 1.25
    // is 653.75, so 654.
    const double ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

void ShowWindow::closeEvent(QCloseEvent* event) {
    // The owner decides when the widgets go; they must outlive the handler that asked.
    event->ignore();
    emit closeRequested();
}

void ShowWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit closeRequested();
}

} // namespace glimmer
