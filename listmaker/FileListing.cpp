/*
 * Stores a folder's file names with its normalized path; if read throws, both keep their earlier
 * values.
 */
#include "listmaker/FileListing.h"

#include "listmaker/FolderReader.h"
#include "listmaker/PathText.h"

namespace glimmer {

void FileListing::open(std::string_view path, const ReadFolder& read) {
    std::string folder = PathText::normalized(path);
    names_ = read(folder, EntryKind::Files);
    path_ = std::move(folder);
}

} // namespace glimmer
