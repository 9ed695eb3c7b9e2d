/*
 * Keeps an open folder as its path, its ancestors and its subfolder names, without any view
 * attached. Opening computes all three from one normalized path, and the queries then map between
 * rows and list indexes by the number of ancestors. Before the first successful open there are no
 * rows, and asking for a path throws.
 */
#include "listmaker/browse/FolderListing.h"

#include "listmaker/browse/FolderReader.h"
#include "listmaker/browse/PathText.h"
#include "platform/failure/Failure.h"
#include "platform/files/PathJoin.h"

namespace glimmer {

void FolderListing::open(std::string_view path, const ReadFolder& read) {
    std::string folder = PathText::normalized(path);
    auto subfolders = read(folder, EntryKind::Folders);
    // The ancestors are taken while the local path still holds its text; it is moved into the
    // member last. Members change only after the read has succeeded.
    ancestors_ = PathText::ancestors(folder);
    subfolders_ = std::move(subfolders);
    path_ = std::move(folder);
}

std::string FolderListing::list(int index) const {
    if (path_.empty())
        throw Failure::of(Failure::InvalidCall);
    if (index >= 0 && index < listCount())
        return joinPath(path_, subfolders_[static_cast<std::size_t>(index)]);
    if (index == -1)
        return path_;
    if (index < -1 && -index - 2 < ancestorCount())
        return ancestors_[static_cast<std::size_t>(ancestorCount() + index + 1)];
    throw Failure::of(Failure::InvalidCall);
}

int FolderListing::rowCount() const {
    return path_.empty() ? 0 : ancestorCount() + 1 + listCount();
}

int FolderListing::listIndexOfRow(int row) const {
    return row - ancestorCount() - 1;
}

int FolderListing::rowOfListIndex(int index) const {
    // With "/a/b" open the ancestors are "/" and "/a", so -1 lands on row 2 and the first
    // subfolder on row 3.
    const int row = index + ancestorCount() + 1;
    return row >= 0 && row < rowCount() ? row : -1;
}

std::string FolderListing::rowName(int row) const {
    const int index = listIndexOfRow(row);
    if (index >= 0)
        return subfolders_.at(static_cast<std::size_t>(index));
    return PathText::lastName(list(index));
}

int FolderListing::rowDepth(int row) const {
    return row <= ancestorCount() ? row : ancestorCount() + 1;
}

bool FolderListing::rowIsOpen(int row) const {
    return row <= ancestorCount();
}

} // namespace glimmer
