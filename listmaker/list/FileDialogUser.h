#pragma once

class QFileDialog;
class QString;

namespace glimmer {

// The person in front of the file dialog. The window's is ModalFileDialogUser; tests answer
// in its place, after looking at the dialog as it would have been shown.
class FileDialogUser {
public:
    virtual ~FileDialogUser() = default;
    // Works the dialog; true when it was accepted with a file.
    virtual bool answer(QFileDialog& dialog) = 0;
    // The create prompt for a name of a file that does not exist: true to take it.
    virtual bool confirmCreate(QFileDialog& dialog, const QString& path) = 0;
};

} // namespace glimmer
