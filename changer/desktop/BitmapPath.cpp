#include "changer/desktop/BitmapPath.h"

#include <filesystem>
#include <system_error>

namespace glimmer {

std::string absoluteBitmapPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || fs::path(path).is_absolute())
        return path;
    std::error_code error;
    const auto folder = fs::current_path(error);
    // Without a working directory there is nothing to resolve against; the desktop gets the
    // path as it is.
    if (error)
        return path;
    // Only the folder goes through the path type (wide on Windows); the path keeps its bytes.
    std::string absolute;
    try {
        absolute = folder.string();
    } catch (const fs::filesystem_error&) {
        return path;
    }
    constexpr char separator = static_cast<char>(fs::path::preferred_separator);
    if (absolute.back() != separator)
        absolute += separator;
    return absolute + path;
}

} // namespace glimmer
