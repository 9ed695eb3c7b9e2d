#include "changer/FileExists.h"

#include "platform/os/FileCalls.h"

#include <cstring>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace glimmer {
namespace {

// * and ? only: a search pattern has no character classes, so [ and ] are plain bytes
// (fnmatch would read them as a class).
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool anyEntryMatches(const std::string& folder, std::string_view pattern) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (wildcardMatch(pattern, name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

bool FileExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    // * and ? are ordinary characters of Linux names: a name there as written is found as it
    // is, and only otherwise do they match.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return true;
    const auto slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view last = std::string_view(path).substr(nameStart);
    if (last.find_first_of("*?") != std::string_view::npos)
        return anyEntryMatches(os::folderOf(path), last);
    return false;
}

} // namespace glimmer
