#pragma once

#include "platform/failure/Failure.h"

#include <string>

// The rules for a file's name and for a failed open, written once over the file calls.
namespace glimmer::os {

// The failure for an open of `path` that failed with `error`: a missing file is 53 when its
// folder exists and 76 when a folder of the path is missing; a folder opened as a file is 75.
Failure openFailure(const std::string& path, int error);

// Checks a name before it is opened: an empty name is 52, and so is one with a wildcard (*
// or ?) unless a file of exactly that name exists.
void checkFileName(const std::string& path);

} // namespace glimmer::os
