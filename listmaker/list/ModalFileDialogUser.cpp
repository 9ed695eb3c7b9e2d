/*
 * Both answers come from a modal exec() that blocks its caller until the person has decided; the
 * question box is a child of the file dialog, so it opens above it.
 */
#include "listmaker/list/ModalFileDialogUser.h"

#include "platform/messages/QtMessageSink.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace glimmer {

bool ModalFileDialogUser::answer(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool ModalFileDialogUser::confirmCreate(QFileDialog& dialog, const QString& path) {
    const QString text = QFileDialog::tr("%1\nThis file does not exist yet.\nCreate it?")
                             .arg(QFileInfo(path).fileName());
    QMessageBox box(QMessageBox::Question, dialog.windowTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, &dialog);
    // A file name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Enter or Escape alone gives No, so creating the file takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    QtMessageSink::widenForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace glimmer
