#pragma once

#include <string>

namespace glimmer {

// What the list operations use of the folder list and the file list. Setting
// a path runs the change chain to its end before it returns: a new Dir1 path moves File1
// there, and a new File1 path selects its first file.
class BrowsingControls {
public:
    virtual ~BrowsingControls() = default;

    // Dir1: the open folder. Setting it throws Failure when the path is not a folder that
    // can be opened; the list then stays as it was.
    virtual std::string dirPath() const = 0;
    virtual void setDirPath(const std::string& path) = 0;
    // The open folder's subfolders, sorted as shown; List gives the full path.
    virtual int dirListCount() const = 0;
    virtual std::string dirList(int index) const = 0;
    // The highlighted item: 0 up a subfolder, -1 the open folder, -2 its parent, and so on.
    virtual int dirListIndex() const = 0;

    // File1: the folder whose files are shown. Setting it throws Failure when the folder
    // can't be read.
    virtual std::string filePath() const = 0;
    virtual void setFilePath(const std::string& path) = 0;
    // The shown files (names only), sorted as shown, hidden ones left out.
    virtual int fileListCount() const = 0;
    virtual std::string fileList(int index) const = 0;
    virtual bool fileSelected(int index) const = 0;
    // File1 shows the open folder of Dir1, read again, with its first file selected and no
    // other: where a folder change leaves it, also when it showed that folder already.
    virtual void reopenFiles() = 0;
};

} // namespace glimmer
