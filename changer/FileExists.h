#pragma once

#include <string>

namespace glimmer {

// True when a search for `path` finds at least one match: a file or a folder of that name,
// or, when there is none and the last path component holds * or ?, at least one entry of its
// folder that fits it. A path with a zero byte names no file: the system would read it only
// up to the zero.
bool FileExists(const std::string& path);

} // namespace glimmer
