#pragma once

#include "listmaker/list/FolderWalk.h"
#include "listmaker/list/ListMakerState.h"
#include "listmaker/list/WalkRunner.h"

#include <string>

namespace glimmer {

class BackgroundListModel;
class BrowsingControls;
class ComDlg;
class DropData;
class Failure;
class MessageSink;

// The buttons and the drop that change the background list and the list file. Each
// operation is one event handler: it applies its own failure policy and lets nothing out.
class ListEditor {
public:
    ListEditor(ListMakerState& state, BrowsingControls& controls, BackgroundListModel& lstFiles,
               ComDlg& dialog, MessageSink& messages);

    void addSelectedFiles();
    void addSelectedDirectory();
    // The drop on lstFiles: the dropped items in the sender's order.
    void dropOnList(const DropData& data);
    void removeSelected();
    void load();
    // Load from the point where the dialog has given a name.
    void loadFrom(const std::string& path);
    void save();
    void saveAs();
    void refreshList();

    // Who runs the folder walk (at once when not set) and how it opens folders.
    void setWalkRunner(WalkRunner* runner) { walkRunner_ = runner ? runner : &inlineRunner_; }
    void setFolderOpener(FolderWalk::OpenAt openAt) { openAt_ = std::move(openAt); }

    static constexpr const char* kTitle = "Glimmerlist";
    static constexpr const char* kFilter = "Text Files|*.txt|All Files|*.*";

private:
    void writeListFile();
    void report(const Failure& failure);

    ListMakerState& state_;
    BrowsingControls& controls_;
    BackgroundListModel& lstFiles_;
    ComDlg& dialog_;
    MessageSink& messages_;
    WalkRunner inlineRunner_;
    WalkRunner* walkRunner_ = &inlineRunner_;
    FolderWalk::OpenAt openAt_;
};

} // namespace glimmer
