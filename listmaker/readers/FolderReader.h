#pragma once

#include <functional>
#include <string>
#include <vector>

namespace glimmer {

enum class EntryKind { Folders, Files };

// How a list reads one kind of entry of a folder; FolderReader::read unless the window
// keeps what was read during a folder walk.
using ReadFolder = std::function<std::vector<std::string>(const std::string&, EntryKind)>;

// Reads one folder at once, on the calling thread, so that whoever set a list's path can
// read the list in the very next step.
class FolderReader {
public:
    // The names of the folder's subfolders or of its files (everything that is not a folder,
    // links followed), without hidden names (a leading "."), in NameOrder. Throws Failure
    // when the folder can't be opened.
    static std::vector<std::string> read(const std::string& folder, EntryKind kind);

    struct Both {
        std::vector<std::string> folders;
        std::vector<std::string> files;
    };
    // Both kinds in one pass over an open folder (a descriptor, which stays open).
    static Both readBoth(int folder);
};

} // namespace glimmer
