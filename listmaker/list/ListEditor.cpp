#include "listmaker/list/ListEditor.h"

#include "listfile/ListWriter.h"
#include "listfile/Text.h"
#include "listmaker/browse/BrowsingControls.h"
#include "listmaker/browse/DropData.h"
#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/list/ComDlg.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathJoin.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/MessageSink.h"

#include <filesystem>

namespace glimmer {
namespace {

// A folder reached through links and the folder itself give the same text.
std::string folderIdentity(const std::string& folder) {
    std::error_code error;
    const auto real = std::filesystem::canonical(std::filesystem::path(folder), error);
    return error ? folder : real.string();
}

class HeldReads {
public:
    explicit HeldReads(BrowsingControls& controls) : controls_(controls) {
        controls_.holdReads(true);
    }
    ~HeldReads() {
        silent([this] { controls_.holdReads(false); });
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

private:
    BrowsingControls& controls_;
};

} // namespace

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
                                       joinPath(folder, trimSpaces(controls_.fileList(i))));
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
        HeldReads held(controls_);
        Walk walk;
        addFolder(folder, folderIdentity(folder), walk);
    });
    refreshList();
}

void ListEditor::addFolder(const std::string& folder, std::string identity, Walk& walk) {
    if (!walk.insert(std::move(identity)).second)
        return;
    std::string remembered;
    const bool opened = guarded([this](const Failure& f) { report(f); },
                                [&] {
                                    remembered = controls_.dirPath();
                                    controls_.setDirPath(folder);
                                });
    // A folder that can't be opened leaves the folder list where it was; walking on would
    // go through that folder's subfolders instead, for ever.
    if (!opened)
        return;

    silent([&] {
        const std::string folder = controls_.filePath();
        const int files = controls_.fileListCount();
        for (int i = 0; i < files; ++i)
            silent([&] {
                state_.cNames->add(state_.sPrefix +
                                   joinPath(folder, trimSpaces(controls_.fileList(i))));
            });
    });

    int subfolders = 0;
    silent([&] { subfolders = controls_.dirListCount(); });
    for (int i = 0; i < subfolders; ++i) {
        std::string subfolder, subIdentity;
        if (!silent([&] { subfolder = controls_.dirList(i); }))
            continue;
        subIdentity = folderIdentity(subfolder);
        // Entered already in this walk: a link to an ancestor would lead round for ever.
        if (walk.count(subIdentity))
            continue;
        // A subfolder the file list can't read is passed over: the file list would still
        // show the folder before it, and the walk would go there again.
        if (!silent([&] { controls_.setFilePath(subfolder); }))
            continue;
        silent([&] { addFolder(controls_.filePath(), std::move(subIdentity), walk); });
    }

    silent([&] { controls_.setDirPath(remembered); });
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
