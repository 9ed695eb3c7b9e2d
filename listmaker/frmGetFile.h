#pragma once

#include "listmaker/DriveList.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace glimmer {

class DropData;
class DropListView;
class FileList;
class FolderList;

// The List Maker window. Controls carry their names as object names; members of a control
// array carry their index in parentheses, as "optStyle(1)" and "cmdSave(0)".
class frmGetFile : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        // The program's own folder: start-up opens the root of its volume, and the bitmap
        // path starts in it. Normally userDataFolder().
        std::string programFolder;
        // VolumeTable::current when not given.
        DriveList::VolumeSource volumes;
        // endProgramNow when not given.
        std::function<void()> endProgram;
    };

    explicit frmGetFile(Setup setup, QWidget* parent = nullptr);

    // The client area in twips, before the screen's scale.
    static constexpr int clientWidthTwips = 11970;
    static constexpr int clientHeightTwips = 5715;

    DriveList& drive1() const { return *Drive1; }
    FolderList& dir1() const { return *Dir1; }
    FileList& file1() const { return *File1; }
    // The background list's view; the list's model is set by whoever owns it.
    DropListView& lstFilesView() const { return *lstFiles; }
    QPushButton& saveButton(int index) const;
    QRadioButton& styleOption(int index) const;

    const std::string& prefix() const { return sPrefix; }
    const std::string& listFile() const { return sListFile; }
    void setListFile(std::string path) { sListFile = std::move(path); }
    // The bitmap path as typed; the start value keeps its bytes also when they are not UTF-8.
    std::string pimText() const;
    void setPimText(const std::string& path);
    std::string timeText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void placeControls();
    void connectHandlers();
    void setFocusOrder();
    void Form_Load();

    std::string programFolder_;
    std::function<void()> endProgram_;
    std::string pimStart_;

    std::string sPrefix;
    std::string sListFile;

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
