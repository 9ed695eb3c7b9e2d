#pragma once

#include "listmaker/list/FileDialogUser.h"

#include <QFile>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::test {

inline QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

inline std::string pathBytes(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return {bytes.constData(), std::size_t(bytes.size())};
}

// What a dialog looked like when it was put in front of the user.
struct SeenDialog {
    QString title;
    QFileDialog::AcceptMode acceptMode;
    QFileDialog::FileMode fileMode;
    QFileDialog::Options options;
    QStringList nameFilters;
    QString selectedNameFilter;
    QString defaultSuffix;
    QStringList preset; // what the dialog would give back if accepted as it opened
};

// Answers each dialog with the next name (typed into it and accepted) or a cancel, and
// each create question with the next yes or no. Asking more than scripted fails the test.
class ScriptedDialogUser : public FileDialogUser {
public:
    std::deque<std::optional<std::string>> names;
    std::deque<bool> createAnswers;
    std::vector<SeenDialog> seen;
    std::vector<std::string> createQuestions;

    bool answer(QFileDialog& dialog) override {
        seen.push_back({dialog.windowTitle(), dialog.acceptMode(), dialog.fileMode(),
                        dialog.options(), dialog.nameFilters(), dialog.selectedNameFilter(),
                        dialog.defaultSuffix(), dialog.selectedFiles()});
        if (names.empty()) {
            ADD_FAILURE() << "a file dialog was shown that nobody expected";
            return false;
        }
        const auto name = names.front();
        names.pop_front();
        if (!name)
            return false;
        dialog.selectFile(pathText(*name));
        // What the dialog's own button does; accept() is a protected slot.
        QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        return dialog.result() == QDialog::Accepted;
    }

    bool confirmCreate(QFileDialog&, const QString& path) override {
        createQuestions.push_back(pathBytes(path));
        if (createAnswers.empty()) {
            ADD_FAILURE() << "a create question nobody expected";
            return false;
        }
        const bool yes = createAnswers.front();
        createAnswers.pop_front();
        return yes;
    }
};

} // namespace glimmer::test
