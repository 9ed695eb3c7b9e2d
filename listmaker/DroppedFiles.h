#pragma once

#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace glimmer {

// The full paths of the shell items in a drop, in the order the shell gives them; nothing
// when the drop carries no list of files (text dragged from another program).
std::optional<std::vector<std::string>> droppedFiles(const QMimeData& data);

} // namespace glimmer
