#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

// Paths as the browsing controls keep them: absolute byte strings, one '/' between names, no
// trailing '/' except on the root.
class PathText {
public:
    // Relative paths are taken against the working folder; "." and ".." are resolved by name
    // only, so a folder reached through a link keeps the link in its path.
    static std::string normalized(std::string_view path);
    // The text before the last '/', after trailing '/' are dropped: the folder that holds the
    // item. An item in the root gives the bare root "/".
    static std::string containingFolder(std::string_view item);
    // "/", "/a", "/a/b" for "/a/b/c": every folder above a normalized path, root first.
    static std::vector<std::string> ancestors(std::string_view path);
    // The last name of a normalized path ("/" for the root).
    static std::string lastName(std::string_view path);
    // Whether `path` is `folder` or lies below it, comparing whole names.
    static bool isWithin(std::string_view path, std::string_view folder);
};

} // namespace glimmer
