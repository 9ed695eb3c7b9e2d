/*
 * Keeps a folder's file names and normalized path, replacing both after a successful read, so a
 * failure changes neither.
 */
#include "listmaker/browse/FileListing.h"

#include "listmaker/browse/FolderReader.h"
#include "listmaker/browse/PathText.h"

namespace glimmer {

void FileListing::open(std::string_view path, const ReadFolder& read) {
    std::string folder = PathText::normalized(path);
    names_ = read(folder, EntryKind::Files);
    path_ = std::move(folder);
}

} // namespace glimmer
