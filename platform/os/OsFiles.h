#pragma once

#include <string>

// The system's own file calls that the platform's rules are written over, one implementation
// a system (posix/, windows/). Plain answers: no failure is thrown here.
namespace glimmer {

// The folder that holds `path`, by the system's separators: "." for a bare name; a root
// keeps its separator ("/", "C:\").
std::string folderOf(const std::string& path);

namespace os {

// Whether `path` names a folder, through links.
bool isFolder(const std::string& path);
// Whether there is an entry of exactly this name (a link counts as itself).
bool nameExists(const std::string& path);

} // namespace os
} // namespace glimmer
