/*
 * Carries out the preview and slideshow commands on the display window: each checks its input
 * first and returns without touching the window when there is nothing to show.
 */
#include "listmaker/display/DisplayCommands.h"

#include "listmaker/display/SlideshowSeconds.h"
#include "listmaker/display/frmShow.h"
#include "platform/messages/MessageSink.h"
#include "platform/os/FileCalls.h"

namespace glimmer {

void previewSelected(frmShow& show, const std::string& folder,
                     const std::optional<std::string>& firstSelected, const std::string& sPrefix) {
    if (!firstSelected)
        return;
    show.OneShow(os::joinPath(folder, *firstSelected), sPrefix);
}

void startSlideshow(frmShow& show, const std::shared_ptr<BackgroundList>& list,
                    std::string& txtTime, MessageSink& messages) {
    if (!list || list->count() == 0) {
        messages.show("No files to show!", MessageIcon::None, "Glimmerlist");
        return;
    }
    int seconds = readSeconds(txtTime);
    if (seconds <= 0) {
        // The text is rewritten along with the number, so the field shows the value in use. An
        // empty list has returned earlier and leaves the text alone.
        txtTime.assign(1, '4');
        seconds = 4;
    }
    show.setTimerInterval(seconds * 1000);
    show.cNames = list;
    show.setSwitchVisible(list->count() > 1);
    show.Force();
    show.startTimerIfOpen();
}

} // namespace glimmer
