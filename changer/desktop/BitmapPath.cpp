#include "changer/desktop/BitmapPath.h"

#include "platform/failure/Failure.h"

#include <filesystem>
#include <system_error>

namespace glimmer {

std::string absoluteBitmapPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return path;
    // On Windows the path type is wide and converting bytes to it can throw; the path keeps
    // its own bytes, only the folder's come from the path type.
    try {
        if (fs::path(path).is_absolute())
            return path;
        std::error_code error;
        const auto folder = fs::current_path(error);
        // Without a working directory there is nothing to resolve against; the desktop gets
        // the path as it is.
        if (error)
            return path;
        std::string absolute = folder.string();
        constexpr char separator = static_cast<char>(fs::path::preferred_separator);
        if (absolute.back() != separator)
            absolute += separator;
        return absolute + path;
    } catch (const fs::filesystem_error&) {
        return path;
    }
}

void requireStorablePath(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw Failure::of(Failure::InvalidCall);
}

} // namespace glimmer
