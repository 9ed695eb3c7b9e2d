#pragma once

#include "listmaker/browse/DriveList.h"
#include "listmaker/display/frmShow.h"
#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/list/ByteText.h"
#include "listmaker/list/ListMakerState.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace glimmer {

class ComDlg;
class DisplayTimer;
class DropData;
class DropListView;
class Failure;
class FileDialogUser;
class FileList;
class FolderList;
class ListEditor;
class ThumbnailCache;
class MessageSink;
class WalkProgressDialog;
class WindowBrowsingControls;

// The List Maker window. Controls carry their names as object names; members of a control
// array carry their index in parentheses, as "optStyle(1)" and "cmdSave(0)".
class frmGetFile : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        // The program's own folder: start-up opens the root of its volume, and the bitmap
        // path starts in it. Normally userDataFolder().
        std::string programFolder;
        // VolumeModel::current when not given.
        DriveList::VolumeSource volumes;
        // endProgramNow when not given.
        std::function<void()> endProgram;
        // The window's own messages; a box on the screen, or standard error under
        // GLIMMER_MESSAGES=stderr and without a screen, when not given.
        MessageSink* messages = nullptr;
        // The display window's messages, timer and hooks; the real ones when not given.
        MessageSink* displayMessages = nullptr;
        DisplayTimer* displayTimer = nullptr;
        DisplayHooks displayHooks;
        // Who answers the file dialog; the modal dialog when not given.
        FileDialogUser* dialogUser = nullptr;
        // How "Add Selected Directory" opens folders; openat when not given.
        std::function<int(int at, const char* name)> folderOpener;
    };

    explicit frmGetFile(Setup setup, QWidget* parent = nullptr);
    ~frmGetFile() override;

    // The client area in twips, before the screen's scale.
    static constexpr int clientWidthTwips = 11970;
    static constexpr int clientHeightTwips = 5715;

    // Not controls, so out of reach by object name: the display object and the held reads.
    frmShow& display() const { return *show_; }
    const WindowBrowsingControls& browsing() const { return *browsing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void Drive1_Change();
    void Dir1_Change();
    void File1_PathChange();
    void cmdRefrsh_Click();
    void optStyle_Click(int index);
    void Dir1_Drop(const glimmer::DropData& data);
    void File1_Drop(const glimmer::DropData& data);
    void cmdCancel_Click();

    // Wired up where the background list, the list files and the display window are built.
    void cmdAdd_Click();
    void cmdDir_Click();
    void cmdRemove_Click();
    void cmdLoad_Click();
    void cmdSave_Click(int index);
    void cmdPreview_Click();
    void cmdSlide_Click();
    void lstFiles_Drop(const glimmer::DropData& data);

private:
    void createControls(const Setup& setup);
    void createParts(Setup& setup);
    void showState();
    // The bitmap path box into the state, before a save.
    void takePimText();
    void report(const Failure& failure);
    void placeControls();
    void connectHandlers();
    void setFocusOrder();
    void describeControls();
    void addPictureTips();
    void Form_Load();

    std::string programFolder_;
    std::function<void()> endProgram_;

    // Owned when the setup gave none; the references below point at these or at the setup's.
    std::unique_ptr<MessageSink> ownMessages_;
    std::unique_ptr<MessageSink> ownDisplayMessages_;
    std::unique_ptr<DisplayTimer> ownDisplayTimer_;
    std::unique_ptr<FileDialogUser> ownDialogUser_;
    MessageSink* messages_ = nullptr;
    // After its sink and timer: it is destroyed before them.
    std::unique_ptr<frmShow> show_;

    // cNames, sPrefix, sListFile, txtPim as bytes, the state of "&Save".
    ListMakerState state_;
    ByteText pim_;
    BackgroundListModel lstFilesModel_;
    std::unique_ptr<ComDlg> comDlg_;
    std::unique_ptr<WindowBrowsingControls> browsing_;
    std::unique_ptr<WalkProgressDialog> walkDialog_;
    std::unique_ptr<ListEditor> editor_;
    std::unique_ptr<ThumbnailCache> thumbnails_;

    DriveList* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    QPushButton* cmdRefrsh = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDir = nullptr;
    std::array<QRadioButton*, 3> optStyle{};
    QButtonGroup* optStyleGroup = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLabel* lblPim = nullptr;
    QLineEdit* txtPim = nullptr;
    QPushButton* cmdLoad = nullptr;
    std::array<QPushButton*, 2> cmdSave{};
    QPushButton* cmdCancel = nullptr;
    DropListView* lstFiles = nullptr;
    QPushButton* cmdSlide = nullptr;
    QLabel* lblTime = nullptr;
    QLineEdit* txtTime = nullptr;
};

} // namespace glimmer
