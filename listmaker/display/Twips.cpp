/*
 * Converts twips to whole pixels through one ratio, 1440 divided by the logical DPI: at 96 DPI,
 * 100 twips / 15 make 7 pixels.
 */
#include "listmaker/display/Twips.h"

#include <QScreen>

#include <cmath>

namespace glimmer {

double Twips::perPixelAt(double logicalDpi) {
    // The negated comparison also catches NaN.
    if (!(logicalDpi > 0.0) || !std::isfinite(logicalDpi))
        return 15.0;
    return 1440.0 / logicalDpi;
}

Twips Twips::of(const QScreen* screen) {
    return Twips(perPixelAt(screen ? screen->logicalDotsPerInch() : 96.0));
}

Twips::Twips(double twipsPerPixel) : perPixel_(twipsPerPixel > 0.0 ? twipsPerPixel : 15.0) {}

int Twips::toPixels(int twips) const {
    return static_cast<int>(std::lround(twips / perPixel_));
}

} // namespace glimmer
