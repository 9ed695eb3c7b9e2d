#pragma once

#include "listmaker/list/ListMakerState.h"

#include <string>
#include <unordered_set>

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

    static constexpr const char* kTitle = "Glimmerlist";
    static constexpr const char* kFilter = "Text Files|*.txt|All Files|*.*";

private:
    // The folders entered in one walk, by what they really are, so a link to a folder
    // already entered (an ancestor above all) is not entered again.
    using Walk = std::unordered_set<std::string>;

    void addFolder(const std::string& folder, std::string identity, Walk& walk);
    void writeListFile();
    void report(const Failure& failure);

    ListMakerState& state_;
    BrowsingControls& controls_;
    BackgroundListModel& lstFiles_;
    ComDlg& dialog_;
    MessageSink& messages_;
};

} // namespace glimmer
