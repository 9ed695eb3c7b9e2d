/*
 * Answers folder reads from the disk or, while held, from a map by path that takes in both kinds
 * at the first request. Every held read first discards what lies below the requested folder, then
 * reuses or fills its entry.
 */
#include "listmaker/browse/HeldFolderReads.h"

namespace glimmer {

HeldFolderReads::HeldFolderReads(ReadBoth readBoth) : readBoth_(std::move(readBoth)) {}

std::vector<std::string> HeldFolderReads::read(const std::string& folder, EntryKind kind) {
    if (!holding_)
        return FolderReader::read(folder, kind);
    dropBelow(folder);
    auto found = held_.find(folder);
    if (found == held_.end()) {
        found = held_.emplace(folder, readBoth_(folder)).first;
        ++heldReads_;
    }
    return kind == EntryKind::Folders ? found->second.folders : found->second.files;
}

void HeldFolderReads::hold(bool hold) {
    holding_ = hold;
    if (!hold)
        held_.clear();
}

void HeldFolderReads::dropBelow(const std::string& folder) {
    // The added '/' keeps the folder itself and siblings: for "/a" the prefix "/a/" matches "/a/b"
    // but not "/a" or "/ab". The map is sorted, so the matches stand together from lower_bound on.
    const std::string prefix = !folder.empty() && folder.back() == '/' ? folder : folder + '/';
    auto it = held_.lower_bound(prefix);
    while (it != held_.end() && it->first.starts_with(prefix))
        it = held_.erase(it);
}

} // namespace glimmer
