/*
 * Builds the path in one string reserved for the longest case, so the appends need no second
 * allocation.
 */
#include "platform/files/PathJoin.h"

namespace glimmer {

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path.append(name);
    return path;
}

} // namespace glimmer
