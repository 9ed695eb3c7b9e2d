#pragma once

#include "listmaker/list/BackgroundList.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmer {

class MessageSink;
class frmShow;

// "&Preview Selected File": shows the first selected file of the file list, in its folder,
// in the current style. Nothing happens when no file is selected.
void previewSelected(frmShow& show, const std::string& folder,
                     const std::optional<std::string>& firstSelected, const std::string& sPrefix);

// "Slideshow &All Files": starts, or restarts, the slideshow over the list object itself.
// txtTime is the seconds field's text; it reads "4" afterwards when it gave 0 or less.
void startSlideshow(frmShow& show, const std::shared_ptr<BackgroundList>& list,
                    std::string& txtTime, MessageSink& messages);

} // namespace glimmer
