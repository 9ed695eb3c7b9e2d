#pragma once

#include "listmaker/browse/FolderReader.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace glimmer {

// What the folder list and the file list read. Released, each read goes to the disk. Held
// (during a folder walk), a folder is read once, both kinds in one pass, and kept by its
// path until the hold ends.
class HeldFolderReads {
public:
    using ReadBoth = std::function<FolderReader::Both(const std::string&)>;

    explicit HeldFolderReads(ReadBoth readBoth = FolderReader::readBoth);

    std::vector<std::string> read(const std::string& folder, EntryKind kind);
    // Releasing drops everything kept.
    void hold(bool hold);
    bool holding() const { return holding_; }
    // Folders kept now.
    std::size_t kept() const { return held_.size(); }
    // Folders read from the disk while held.
    int heldReads() const { return heldReads_; }

private:
    // A walk that is back in a folder never goes below it again: what was kept below it
    // goes, so a walk over a whole volume keeps no more than one branch.
    void dropBelow(const std::string& folder);

    ReadBoth readBoth_;
    bool holding_ = false;
    int heldReads_ = 0;
    std::map<std::string, FolderReader::Both> held_;
};

} // namespace glimmer
