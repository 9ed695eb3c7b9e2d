#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace glimmer {

// What a drop on one of the lists carries: the dropped files as full byte paths, in the
// order the sender gave them.
class DropData {
public:
    // Reads the local files of the drop's URI list, keeping every byte of each path; a drop
    // without local files (text, web links) carries no list of files.
    static DropData fromMime(const QMimeData& mime);
    static DropData ofFiles(std::vector<std::string> files);
    static DropData withoutFiles();

    // The dropped item at a position counted from 1. Throws Failure 5 when the drop carries
    // no list of files or the position is outside it.
    const std::string& Files(std::size_t position) const;
    // 0 when the drop carries no list of files.
    std::size_t fileCount() const;

private:
    std::optional<std::vector<std::string>> files_;
};

} // namespace glimmer
