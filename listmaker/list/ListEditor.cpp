#include "listmaker/list/ListEditor.h"

#include "listfile/ListWriter.h"
#include "listfile/Text.h"
#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/list/ComDlg.h"
#include "listmaker/readers/BrowsingControls.h"
#include "listmaker/readers/DropData.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/MessageSink.h"
#include "platform/os/FileCalls.h"

namespace glimmer {

ListEditor::ListEditor(ListMakerState& state, BrowsingControls& controls,
                       BackgroundListModel& lstFiles, ComDlg& dialog, MessageSink& messages)
    : state_(state), controls_(controls), lstFiles_(lstFiles), dialog_(dialog),
      messages_(messages) {}

void ListEditor::report(const Failure& failure) {
    messages_.show(failure.description(), MessageIcon::None, kTitle);
}

void ListEditor::refreshList() {
    silent([this] { lstFiles_.refreshList(state_.cNames); });
}

void ListEditor::addSelectedFiles() {
    silent([this] {
        const std::string folder = controls_.filePath();
        const int count = controls_.fileListCount();
        for (int i = 0; i < count; ++i) {
            silent([&] {
                if (controls_.fileSelected(i))
                    state_.cNames->add(state_.sPrefix +
                                       os::joinPath(folder, trimSpaces(controls_.fileList(i))));
            });
        }
    });
    refreshList();
}

void ListEditor::addSelectedDirectory() {
    silent([this] {
        const int index = controls_.dirListIndex();
        // A highlighted ancestor is never what gets added: the open folder is.
        const std::string folder = index >= 0 ? controls_.dirList(index) : controls_.dirPath();
        WalkProgress progress;
        FolderWalk walk(progress, openAt_);
        if (!guarded([this](const Failure& f) { report(f); }, [&] { walk.start(folder); }))
            return;
        std::vector<std::string> found;
        const std::string prefix = state_.sPrefix;
        // Cancelled, the list stays as it was before the walk.
        if (walkRunner_->run(progress, [&] { found = walk.run(prefix); })) {
            for (auto& entry : found)
                silent([&] { state_.cNames->add(std::move(entry)); });
        }
        // The lists end where they began, the file list read again with its first file
        // selected and no other, as after a walk that moved them through the tree.
        silent([&] { controls_.reopenFiles(); });
    });
    refreshList();
}

void ListEditor::dropOnList(const DropData& data) {
    silent([&] {
        // The first item that is already there ends the adding.
        for (std::size_t position = 1; position <= data.fileCount(); ++position) {
            if (!state_.cNames->add(state_.sPrefix + data.Files(position)))
                break;
        }
    });
    refreshList();
}

void ListEditor::removeSelected() {
    silent([this] { lstFiles_.removeSelected(state_.cNames); });
}

void ListEditor::load() {
    const auto shown = [this](const Failure& f) { report(f); };
    const bool asked = guarded(shown, [this] {
        dialog_.Flags =
            ComDlg::HideReadOnly | ComDlg::CreatePrompt | ComDlg::Explorer | ComDlg::LongNames;
        dialog_.FileName = state_.sListFile;
        dialog_.Filter = kFilter;
        dialog_.DialogTitle = "Select background list file";
        dialog_.DefaultExt = ".txt";
        dialog_.ShowOpen();
    });
    if (!asked || dialog_.FileName.empty())
        return;
    loadFrom(dialog_.FileName);
}

void ListEditor::loadFrom(const std::string& path) {
    const auto shown = [this](const Failure& f) { report(f); };
    // Opened before anything changes: a file that can't be opened (a name taken after the
    // create question, say) must not cost the user the list in memory.
    TextFileReader file;
    if (!guarded(shown, [&] { file.open(path); }))
        return;
    state_.sListFile = path;
    auto fresh = std::make_shared<BackgroundList>();
    state_.cNames = fresh;

    std::string bitmapPath;
    guarded(shown, [&] { bitmapPath = std::string(file.readLine()); });
    state_.txtPim = bitmapPath;
    guarded(shown, [&] {
        while (!file.atEnd()) {
            const auto entry = trimSpaces(file.readLine());
            // A repeated line is passed over in silence; the earlier one keeps its place.
            if (!entry.empty())
                fresh->add(std::string(entry));
        }
    });
    file.close();
    refreshList();
}

void ListEditor::writeListFile() {
    guarded([this](const Failure& f) { report(f); },
            [this] {
                std::vector<std::string_view> entries;
                entries.reserve(state_.cNames->count());
                state_.cNames->forEach(
                    [&](const std::string& entry) { entries.emplace_back(entry); });
                // Through a temporary file: a failed write leaves the old file as it was.
                writeFileAtomically(state_.sListFile, formatList(state_.txtPim, entries));
            });
}

void ListEditor::save() {
    writeListFile();
}

void ListEditor::saveAs() {
    const bool asked = guarded([this](const Failure& f) { report(f); },
                               [this] {
                                   dialog_.FileName = state_.sListFile;
                                   dialog_.DialogTitle = "Save background list file";
                                   dialog_.Filter = kFilter;
                                   // No default extension of its own: a Load's stays.
                                   dialog_.Flags =
                                       ComDlg::HideReadOnly | ComDlg::Explorer | ComDlg::LongNames;
                                   dialog_.ShowSave();
                               });
    if (!asked || dialog_.FileName.empty())
        return;
    state_.sListFile = dialog_.FileName;
    state_.saveEnabled = true;
    writeListFile();
}

} // namespace glimmer
