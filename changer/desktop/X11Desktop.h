#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/KeyFileDesktop.h"
#include "changer/desktop/Placement.h"

namespace glimmer {

// The bare X root window: the key file as store, then the bitmap painted on a root-sized
// pixmap for every screen of the display, which becomes the root's background and stays
// after the program ends. A picture that is not tiled is laid on each monitor by itself, as
// the placement says.
class X11Desktop : public Desktop {
public:
    explicit X11Desktop(Placement placement = Placement::Centre) : placement_(placement) {}

    void store(const std::string& bitmapPath, bool tiled) override;
    // Failure 57 when the server goes away during the step; an error it answers is failure 7
    // (no room for the pixmap). No display at all is no failure. A desktop window that
    // covers a monitor after the root is painted hides it: pcmanfm's and pcmanfm-qt's are
    // given the picture through their own backend, any other is failure 5 with a text that
    // names it.
    void reload(const std::string& bitmapPath, bool tiled) override;

private:
    static void showThroughDesktopProgram(const std::string& program, const std::string& bitmapPath,
                                          bool tiled);

    KeyFileDesktop keyFile_;
    Placement placement_;
};

} // namespace glimmer
