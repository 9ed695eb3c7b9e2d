#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/KeyFileDesktop.h"

namespace glimmer {

// Where a picture not tiled lands on the screen: the part of it that shows, and where that
// part goes. Centred at its own size; a picture larger than the screen shows its middle.
struct CentredPlacement {
    int sourceX, sourceY, width, height, targetX, targetY;
};
CentredPlacement centredPlacement(int pictureWidth, int pictureHeight, int screenWidth,
                                  int screenHeight);

// The bare X root window: the key file as store, then the bitmap painted on a root-sized
// pixmap that becomes the root's background and stays after the program ends.
class X11Desktop : public Desktop {
public:
    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

private:
    KeyFileDesktop keyFile_;
};

} // namespace glimmer
