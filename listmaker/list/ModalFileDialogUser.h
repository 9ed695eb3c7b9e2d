#pragma once

#include "listmaker/list/FileDialogUser.h"

namespace glimmer {

// Shows the dialog modally and asks the create question in a message box.
class ModalFileDialogUser : public FileDialogUser {
public:
    bool answer(QFileDialog& dialog) override;
    bool confirmCreate(QFileDialog& dialog, const QString& path) override;
};

} // namespace glimmer
