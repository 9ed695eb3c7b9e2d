#pragma once

#include <chrono>
#include <string>

namespace glimmer {

// The name pattern of the temporaries that AtomicFile makes beside its target.
inline constexpr const char* kTemporaryPrefix = ".glimmer-";

// A run killed while it wrote a named temporary leaves it behind, as large as the file it was
// to become. Removes from `folder` the files that are such temporaries of ours: the name
// ".glimmer-" and six letters or digits, a plain file with no other link, owned by this user
// and untouched for at least `minimumAge` (so that a run writing now keeps its own). Any
// failure is passed over: the folder is left as it is.
void removeStaleTemporaries(const std::string& folder,
                            std::chrono::seconds minimumAge = std::chrono::minutes(15));

} // namespace glimmer
