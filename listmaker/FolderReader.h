#pragma once

#include <string>
#include <vector>

namespace glimmer {

enum class EntryKind { Folders, Files };

// Reads one folder at once, on the calling thread, so that whoever set a list's path can
// read the list in the very next step.
class FolderReader {
public:
    // The names of the folder's subfolders or of its files (everything that is not a folder,
    // links followed), without hidden names (a leading "."), in NameOrder. Throws Failure
    // when the folder can't be opened.
    static std::vector<std::string> read(const std::string& folder, EntryKind kind);
};

} // namespace glimmer
