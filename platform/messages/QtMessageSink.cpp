#include "platform/messages/QtMessageSink.h"

#include <QMessageBox>

namespace glimmer {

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
    box.exec();
}

} // namespace glimmer
