/*
 * Runs one file dialog for opening and saving, with paths going in and out as bytes. Each turn of
 * show builds a new QFileDialog, configure fills it from the properties, and the FileDialogUser
 * answers it. The result lands in FileName, which is also the preset of the next call unless the
 * caller changes it.
 */
#include "listmaker/list/ComDlg.h"

#include "listmaker/list/FileDialogUser.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace glimmer {
namespace {

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string pathBytes(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return {bytes.constData(), std::size_t(bytes.size())};
}

// "*.*" asks for every file; on Linux many have no dot, which "*.*" would leave out.
QString patternList(const QString& patterns) {
    // "*.txt; *.log" becomes "*.txt *.log", the form Qt expects between the parentheses of a name
    // filter.
    QStringList out;
    for (QString pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
        if (!pattern.isEmpty())
            out << pattern;
    }
    return out.join(u' ');
}

} // namespace

ComDlg::ComDlg(FileDialogUser& user, QWidget* parent) : user_(user), parent_(parent) {}

QStringList ComDlg::nameFilters(const std::string& filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), qsizetype(filter.size())).split(u'|');
    QStringList filters;
    // Takes two parts at a time, so a last description without a pattern is dropped. "Text
    // Files|*.txt|All Files|*.*" gives "Text Files (*.txt)" and "All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = patternList(parts[i + 1]);
        if (!patterns.isEmpty())
            filters << parts[i].trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

void ComDlg::configure(QFileDialog& dialog, bool save, const std::string& preset) const {
    // Qt's own dialog: the desktop's native ones neither keep a preset nor let the create
    // question be asked before the name is taken.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // FileMustExist counts for opening only; a save has to accept a new name.
    dialog.setFileMode((Flags & FileMustExist) && !save ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Flags & OverwritePrompt));
    dialog.setWindowTitle(QString::fromUtf8(DialogTitle.data(), qsizetype(DialogTitle.size())));
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    QString suffix = QString::fromUtf8(DefaultExt.data(), qsizetype(DefaultExt.size()));
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // Comes before the preset, because selecting a file by its full path moves the dialog to that
    // file's folder.
    if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    if (!preset.empty())
        dialog.selectFile(pathText(preset));
}

void ComDlg::show(bool save) {
    // A copy, so that a refused name can be shown again while FileName waits for the final answer.
    std::string preset = FileName;
    for (;;) {
        QFileDialog dialog(parent_);
        configure(dialog, save, preset);
        const bool accepted = user_.answer(dialog);
        const QStringList chosen = accepted ? dialog.selectedFiles() : QStringList();
        if (chosen.isEmpty() || chosen.first().isEmpty()) {
            // An empty FileName is how the caller learns that nothing was chosen; lastFolder_
            // keeps the earlier folder.
            FileName.clear();
            return;
        }
        const QString path = chosen.first();
        if ((Flags & CreatePrompt) && !QFileInfo::exists(path) &&
            !user_.confirmCreate(dialog, path)) {
            // "No" goes back to the dialog, with the name as it was typed.
            preset = pathBytes(path);
            continue;
        }
        FileName = pathBytes(path);
        // Set only once a name is taken, so neither a cancel nor a "No" changes where the next
        // dialog opens.
        lastFolder_ = QFileInfo(path).absolutePath();
        return;
    }
}

void ComDlg::ShowOpen() {
    show(false);
}

void ComDlg::ShowSave() {
    show(true);
}

} // namespace glimmer
