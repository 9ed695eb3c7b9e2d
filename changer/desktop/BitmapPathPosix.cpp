#include "changer/desktop/BitmapPath.h"

#include <filesystem>
#include <system_error>

namespace glimmer {

std::string absoluteBitmapPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || path.front() == '/')
        return path;
    std::error_code error;
    const auto folder = fs::current_path(error);
    // Without a working directory there is nothing to resolve against; the desktop gets
    // the path as it is.
    if (error)
        return path;
    std::string absolute = folder.string();
    if (absolute.back() != '/')
        absolute += '/';
    return absolute + path;
}

} // namespace glimmer
