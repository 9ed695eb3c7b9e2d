/*
 * ComDlg is set up through its fields, run with ShowOpen or ShowSave, and leaves its result in
 * FileName. Most tests give it a ScriptedDialogUser, which answers each dialog with the next name,
 * or nullopt for a cancel, and records how the Qt dialog was configured. That covers both the
 * settings passed to Qt and the loop around the create question without a window to click. The
 * last test runs the real ModalFileDialogUser and clicks its message box from a timer.
 */
#include "listmaker/list/ComDlg.h"
#include "listmaker/list/ModalFileDialogUser.h"
#include "tests/listmaker/list/ScriptedDialogUser.h"
#include "tests/support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using test::ScriptedDialogUser;
using test::TempDir;

// The two values differ in bit 0x2000 alone. The Load tests, which have it set, meet the create
// question; the Save As tests don't.
constexpr unsigned kLoadFlags = 0x282004;
constexpr unsigned kSaveAsFlags = 0x280004;

TEST(ComDlg, FiltersReadAsQtNameFilters) {
    struct Case {
        std::string filter;
        QStringList expected;
    };
    // Descriptions and patterns alternate between the bars. "*.*" becomes "*", as Qt would
    // otherwise match only names with a dot, and semicolons become spaces. A description with no
    // pattern after it is dropped.
    const Case cases[] = {
        {"Text Files|*.txt|All Files|*.*", {"Text Files (*.txt)", "All Files (*)"}},
        {"Pictures|*.jpg;*.gif", {"Pictures (*.jpg *.gif)"}},
        {"Text|*.txt|Dangling", {"Text (*.txt)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComDlg::nameFilters(c.filter), c.expected) << c.filter;
}

TEST(ComDlg, LoadsSettingsReachQtsOwnDialog) {
    TempDir dir;
    ScriptedDialogUser user;
    // Nothing creates this file, so accepting its name leads to the create question, which the
    // script answers with yes.
    user.names = {dir.file("lists/a.txt")};
    user.createAnswers = {true};
    ComDlg dialog(user);
    dialog.Flags = kLoadFlags;
    dialog.FileName = dir.file("preset.txt");
    dialog.Filter = "Text Files|*.txt|All Files|*.*";
    dialog.DialogTitle = "Select background list file";
    dialog.DefaultExt = ".txt";
    dialog.ShowOpen();

    ASSERT_EQ(user.seen.size(), 1u);
    const auto& seen = user.seen[0];
    EXPECT_EQ(seen.title, QStringLiteral("Select background list file"));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);
    EXPECT_TRUE(seen.options.testFlag(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(seen.nameFilters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
    EXPECT_EQ(seen.selectedNameFilter, QStringLiteral("Text Files (*.txt)"));
    // Qt takes the suffix without the leading dot.
    EXPECT_EQ(seen.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(seen.preset, QStringList{test::pathText(dir.file("preset.txt"))});
    EXPECT_EQ(user.createQuestions, std::vector<std::string>{dir.file("lists/a.txt")});
    EXPECT_EQ(dialog.FileName, dir.file("lists/a.txt"));
}

TEST(ComDlg, SaveAsNeverAsksAndKeepsTheLoadsExtension) {
    TempDir dir;
    test::writeBytes(dir.file("old.txt"), "x");
    ScriptedDialogUser user;
    user.names = {dir.file("old.txt"), dir.file("typed")};
    ComDlg dialog(user);
    dialog.DefaultExt = ".txt"; // set by a Load earlier in the run
    dialog.Flags = kSaveAsFlags;
    dialog.Filter = "Text Files|*.txt|All Files|*.*";
    dialog.ShowSave();
    // Replacing a file that exists takes no question (one would block here).
    EXPECT_EQ(dialog.FileName, dir.file("old.txt"));
    // Cleared so that the second name can't be mistaken for what the first save left behind.
    dialog.FileName = "";
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, dir.file("typed.txt"));
    ASSERT_EQ(user.seen.size(), 2u);
    EXPECT_EQ(user.seen[0].acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(user.seen[0].options.testFlag(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(user.createQuestions.empty());
}

TEST(ComDlg, ANameTypedWithoutExtensionStaysSoWithoutDefaultExt) {
    TempDir dir;
    ScriptedDialogUser user;
    // The first name stays bare because no DefaultExt is set yet. The second run has one, but a
    // name that already has an extension keeps it.
    user.names = {dir.file("typed"), dir.file("typed.list")};
    ComDlg dialog(user);
    dialog.Flags = kSaveAsFlags;
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, dir.file("typed"));
    dialog.DefaultExt = ".txt";
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, dir.file("typed.list"));
}

TEST(ComDlg, NoToTheCreateQuestionGoesBackToTheDialog) {
    TempDir dir;
    test::writeBytes(dir.file("there.txt"), "x");
    ScriptedDialogUser user;
    user.names = {dir.file("missing.txt"), dir.file("there.txt")};
    user.createAnswers = {false};
    ComDlg dialog(user);
    dialog.Flags = kLoadFlags;
    dialog.ShowOpen();
    // The refused name brings the dialog up again with that name preset, so the user can correct
    // it. The second name exists and is taken without a question, which is why one scripted answer
    // is enough.
    ASSERT_EQ(user.seen.size(), 2u);
    EXPECT_EQ(user.seen[1].preset, QStringList{test::pathText(dir.file("missing.txt"))});
    EXPECT_EQ(user.createQuestions, std::vector<std::string>{dir.file("missing.txt")});
    EXPECT_EQ(dialog.FileName, dir.file("there.txt"));
}

TEST(ComDlg, ACancelLeavesAnEmptyNameAndTheSettings) {
    ScriptedDialogUser user;
    user.names = {std::nullopt};
    ComDlg dialog(user);
    dialog.FileName = "/tmp/preset.txt";
    dialog.DefaultExt = ".txt";
    dialog.Filter = "Text Files|*.txt";
    dialog.ShowOpen();
    // The preset name is emptied on a cancel, so an empty FileName tells the caller that nothing
    // was chosen.
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(dialog.DefaultExt, ".txt");
    EXPECT_EQ(dialog.Filter, "Text Files|*.txt");
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

TEST(ComDlg, FlagBitsChooseTheDialogsBehaviour) {
    struct Case {
        unsigned flags;
        bool save;
        QFileDialog::FileMode fileMode;
        bool confirmsOverwrite;
    };
    // Adding bit 0x2 to 0x280004 turns on the overwrite question. With 0x1000 in place of 0x2000,
    // only an existing file can be chosen.
    const Case cases[] = {
        {0x282004, false, QFileDialog::AnyFile, false},
        {0x280004, true, QFileDialog::AnyFile, false},
        {0x280006, true, QFileDialog::AnyFile, true},
        {0x281004, false, QFileDialog::ExistingFile, false},
    };
    for (const auto& c : cases) {
        test::ScriptedDialogUser user;
        // A cancel ends the dialog at once, as only its configuration is of interest.
        user.names = {std::nullopt};
        ComDlg dialog(user);
        dialog.Flags = c.flags;
        c.save ? dialog.ShowSave() : dialog.ShowOpen();
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].fileMode, c.fileMode) << std::hex << c.flags;
        EXPECT_EQ(!user.seen[0].options.testFlag(QFileDialog::DontConfirmOverwrite),
                  c.confirmsOverwrite)
            << std::hex << c.flags;
    }
}

// The create question names the file: as plain text, so a name with markup in it is shown
// as those characters.
TEST(ModalFileDialogUser, TheCreateQuestionShowsTheNameAsPlainText) {
    QFileDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Save background list file"));
    QString text;
    // Starts at another value than the expected one, so PlainText can only have come from the box.
    Qt::TextFormat format = Qt::AutoText;
    int looks = 0;
    // A std::function, so that the lambda can name itself and queue another look. The text and
    // format are read before the click, since the box closes with it.
    std::function<void()> answerNo = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            format = box->textFormat();
            box->button(QMessageBox::No)->click();
        } else if (++looks < 1000) {
            QTimer::singleShot(0, answerNo);
        }
    };
    // Must be queued before confirmCreate, which blocks in its own event loop until the box is
    // answered. If the box isn't up at the first look, the timer is set again, at most 999 times.
    QTimer::singleShot(0, answerNo);
    EXPECT_FALSE(
        ModalFileDialogUser().confirmCreate(dialog, QStringLiteral("/lists/<b>x<br>y.txt")));
    EXPECT_EQ(format, Qt::PlainText);
    // Only the part after the last slash is shown, so /lists/ is missing from the text.
    EXPECT_EQ(text.toStdString(), "<b>x<br>y.txt\nThis file does not exist yet.\nCreate it?");
}

} // namespace
} // namespace glimmer
