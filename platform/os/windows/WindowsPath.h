#pragma once

#include <string>
#include <string_view>

namespace glimmer::os {

// A path as Windows reads it, resolved by GetFullPathNameW: "\pics\a.bmp" on the working
// folder's drive, "C:a.bmp" in drive C's working folder, "a.bmp" in the working folder; UNC
// paths and paths that already start with "\\?\" or "\\.\" stay as they are. A path that
// cannot be resolved is given back unchanged; so is an empty one.
std::string fullPathName(const std::string& path);

// The same path for the wide calls. One too long for the classic limit of 260 characters
// gets the "\\?\" prefix ("\\?\UNC\" for a share), which lifts it.
std::wstring widePath(const std::string& path);

} // namespace glimmer::os
