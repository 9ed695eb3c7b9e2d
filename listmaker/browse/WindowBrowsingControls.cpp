#include "listmaker/browse/WindowBrowsingControls.h"

#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "platform/failure/FailurePolicy.h"

namespace glimmer {

WindowBrowsingControls::WindowBrowsingControls(FolderList& dir, FileList& file)
    : Dir1(dir), File1(file) {}

std::string WindowBrowsingControls::dirPath() const {
    return Dir1.Path();
}

void WindowBrowsingControls::setDirPath(const std::string& path) {
    Dir1.setPath(path);
    // The same folder again raises no change; the file list still has to be there, as it
    // is after any other setting. Its failure is the folder change's, which says nothing.
    if (File1.Path() != Dir1.Path())
        silent([&] { File1.setPath(Dir1.Path()); });
}

int WindowBrowsingControls::dirListCount() const {
    return Dir1.ListCount();
}

std::string WindowBrowsingControls::dirList(int index) const {
    return Dir1.List(index);
}

int WindowBrowsingControls::dirListIndex() const {
    return Dir1.ListIndex();
}

std::string WindowBrowsingControls::filePath() const {
    return File1.Path();
}

void WindowBrowsingControls::setFilePath(const std::string& path) {
    File1.setPath(path);
}

int WindowBrowsingControls::fileListCount() const {
    return File1.ListCount();
}

std::string WindowBrowsingControls::fileList(int index) const {
    return File1.List(index);
}

bool WindowBrowsingControls::fileSelected(int index) const {
    return File1.Selected(index);
}

void WindowBrowsingControls::reopenFiles() {
    if (File1.Path() != Dir1.Path()) {
        // The path change selects the first file of a fresh read.
        File1.setPath(Dir1.Path());
        return;
    }
    File1.Refresh();
    File1.clearSelection();
    if (File1.ListCount() > 0)
        File1.setSelected(0, true);
}

} // namespace glimmer
