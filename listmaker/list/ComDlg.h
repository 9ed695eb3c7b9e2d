#pragma once

#include <QString>

#include <string>

class QFileDialog;
class QWidget;

namespace glimmer {

class FileDialogUser;

// The window's one file dialog, over Qt's own QFileDialog. Its properties stay from one use
// to the next unless that use sets them anew; each Show builds a dialog from them.
class ComDlg {
public:
    // Bits of Flags.
    enum : unsigned {
        OverwritePrompt = 0x2,  // ask before a Save replaces a file
        HideReadOnly = 0x4,     // Qt's dialog has no read-only check box to hide
        FileMustExist = 0x1000, // only a file that exists can be chosen
        CreatePrompt = 0x2000,  // a name that does not exist is taken after a question
        Explorer = 0x80000,     // Qt's dialog always is one
        LongNames = 0x200000,   // so are its names
    };

    explicit ComDlg(FileDialogUser& user, QWidget* parent = nullptr);

    // The preset; afterwards the path chosen, or empty when nothing was chosen.
    std::string FileName;
    std::string DialogTitle;
    // Pairs of description and pattern, each part parted by "|": "Text Files|*.txt|All
    // Files|*.*". The first pair is in force when the dialog opens.
    std::string Filter;
    unsigned Flags = 0;
    // Added to a name typed without an extension; with or without its dot.
    std::string DefaultExt;

    void ShowOpen();
    void ShowSave();

    // The Filter property as the name filters of a QFileDialog.
    static QStringList nameFilters(const std::string& filter);

private:
    void show(bool save);
    void configure(QFileDialog& dialog, bool save, const std::string& preset) const;

    FileDialogUser& user_;
    QWidget* parent_;
    // Where the dialog opens when no name is preset: where the last choice was made.
    QString lastFolder_;
};

} // namespace glimmer
