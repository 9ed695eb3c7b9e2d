#pragma once

#include "listmaker/browse/FolderReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// What the file list shows: the names of one folder's files.
class FileListing {
public:
    // Reads the folder; on failure throws and keeps what was shown before.
    void open(std::string_view path, const ReadFolder& read = FolderReader::read);

    // "" until a folder was opened.
    const std::string& path() const { return path_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::string path_;
    std::vector<std::string> names_;
};

} // namespace glimmer
