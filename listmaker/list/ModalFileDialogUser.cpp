#include "listmaker/list/ModalFileDialogUser.h"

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
    return QMessageBox::question(&dialog, dialog.windowTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace glimmer
