// Opens the List Maker window on the folder given, loads the list file given through the
// Load button (the dialog answered here) and saves a picture of the window.
// Usage: wiring-shot PROGRAM_FOLDER LIST OPEN_FOLDER OUT.png
#include "listmaker/browse/FolderList.h"
#include "listmaker/frmGetFile.h"
#include "listmaker/list/FileDialogUser.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

class Answer : public glimmer::FileDialogUser {
public:
    explicit Answer(QString path) : path_(std::move(path)) {}
    bool answer(QFileDialog& dialog) override {
        dialog.selectFile(path_);
        QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        return dialog.result() == QDialog::Accepted;
    }
    bool confirmCreate(QFileDialog&, const QString&) override { return false; }

private:
    QString path_;
};

} // namespace

int main(int argc, char* argv[]) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: wiring-shot PROGRAM_FOLDER LIST OPEN_FOLDER OUT.png\n");
        return 2;
    }
    Answer answer(QFile::decodeName(argv[2]));
    glimmer::frmGetFile::Setup setup;
    setup.programFolder = argv[1];
    setup.dialogUser = &answer;
    glimmer::frmGetFile window(std::move(setup));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdLoad")), Qt::LeftButton);
    window.findChild<glimmer::FolderList*>(QStringLiteral("Dir1"))->setPath(argv[3]);
    QTest::qWait(300); // the first paint after the load
    return window.grab().save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}
