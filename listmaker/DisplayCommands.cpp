/*
 * Drives frmShow for two commands: a preview of one file, and a slideshow over the shared list.
 */
#include "listmaker/DisplayCommands.h"

#include "listmaker/SlideshowSeconds.h"
#include "listmaker/frmShow.h"
#include "platform/MessageSink.h"

namespace glimmer {

void previewSelected(frmShow& show, const std::string& folder,
                     const std::optional<std::string>& firstSelected, const std::string& sPrefix) {
    if (!firstSelected)
        return;
    // The root folder already ends in a slash, so "/" and "a.bmp" give "/a.bmp".
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += *firstSelected;
    show.OneShow(path, sPrefix);
}

void startSlideshow(frmShow& show, const std::shared_ptr<BackgroundList>& list,
                    std::string& txtTime, MessageSink& messages) {
    if (!list || list->count() == 0) {
        messages.show("No files to show!", MessageIcon::None, "Glimmerlist");
        return;
    }
    int seconds = readSeconds(txtTime);
    // The fallback is written to txtTime as well, so the caller's text agrees with the interval
    // used.
    if (seconds <= 0) {
        txtTime = "4";
        seconds = 4;
    }
    show.setTimerInterval(seconds * 1000);
    show.cNames = list;
    show.setSwitchVisible(list->count() > 1);
    show.Force();
    show.startTimerIfOpen();
}

} // namespace glimmer
