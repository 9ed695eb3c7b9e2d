#include "platform/messages/QtMessageSink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace glimmer {

int QtMessageSink::widthForTitle(const QString& title) {
    // Window managers draw titles in a bold face of about the application's size, beside an
    // icon and three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    constexpr int titleBarExtras = 160;
    return QFontMetrics(font).horizontalAdvance(title) + titleBarExtras;
}

void QtMessageSink::widenForTitle(QMessageBox& box) {
    // A box sized to a short text alone is narrower than its title: the window manager cuts
    // that. QMessageBox sizes itself from its layout, so the width goes in as a spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void QtMessageSink::show(const std::string& text, MessageIcon icon, const std::string& title) {
    QMessageBox box(parent_);
    switch (icon) {
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.setWindowTitle(QString::fromStdString(title));
    // Names of lists and pictures are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setStandardButtons(QMessageBox::Ok);
    widenForTitle(box);
    if (hook_)
        hook_(box);
    box.exec();
}

} // namespace glimmer
