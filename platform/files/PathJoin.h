#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// "the folder, a separator, the file name": one separator between them, also when the
// folder already ends in one (the root "/", a path typed with a trailing "/").
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace glimmer
