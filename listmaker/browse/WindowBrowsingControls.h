#pragma once

#include "listmaker/readers/BrowsingControls.h"

namespace glimmer {

class FileList;
class FolderList;

// The window's Dir1 and File1 as the list operations see them. The window's own
// handlers run the change chain inside each setting (a new Dir1 path moves File1, a new File1
// path selects its first file), as the signals are direct calls.
class WindowBrowsingControls : public BrowsingControls {
public:
    WindowBrowsingControls(FolderList& dir, FileList& file);

    std::string dirPath() const override;
    void setDirPath(const std::string& path) override;
    int dirListCount() const override;
    std::string dirList(int index) const override;
    int dirListIndex() const override;
    std::string filePath() const override;
    void setFilePath(const std::string& path) override;
    int fileListCount() const override;
    std::string fileList(int index) const override;
    bool fileSelected(int index) const override;
    void reopenFiles() override;

private:
    FolderList& Dir1;
    FileList& File1;
};

} // namespace glimmer
