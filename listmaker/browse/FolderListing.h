#pragma once

#include "listmaker/browse/FolderReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// What the folder list shows: the ancestors of the open folder from the root down, the open
// folder, then its subfolders. Rows count from the top; list indexes count the subfolders
// from 0 and the open folder and its ancestors as -1, -2, ...
class FolderListing {
public:
    // Reads the folder; on failure throws and keeps what was open before.
    void open(std::string_view path, const ReadFolder& read = FolderReader::read);

    // "" until a folder was opened.
    const std::string& path() const { return path_; }
    int listCount() const { return static_cast<int>(subfolders_.size()); }
    // The full path at a list index; throws Failure 5 outside -depth-1 .. listCount-1.
    std::string list(int index) const;

    int rowCount() const;
    int listIndexOfRow(int row) const;
    // -1 when no row has this list index.
    int rowOfListIndex(int index) const;
    std::string rowName(int row) const;
    // 0 for the root; a subfolder sits one deeper than the open folder.
    int rowDepth(int row) const;
    // The open folder and its ancestors show open, the subfolders closed.
    bool rowIsOpen(int row) const;

private:
    int ancestorCount() const { return static_cast<int>(ancestors_.size()); }

    std::string path_;
    std::vector<std::string> ancestors_;
    std::vector<std::string> subfolders_;
};

} // namespace glimmer
