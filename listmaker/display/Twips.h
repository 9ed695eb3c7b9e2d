#pragma once

class QScreen;

namespace glimmer {

// Window places and sizes are kept in twips, 1440 to the logical inch.
class Twips {
public:
    // 1440 / dpi; a screen that reports no usable DPI counts as 96 (15 twips per pixel).
    static double perPixelAt(double logicalDpi);
    // The logical DPI of this screen; no screen (headless start) counts as 96.
    static Twips of(const QScreen* screen);

    explicit Twips(double twipsPerPixel);

    // Rounded to the nearest pixel.
    int toPixels(int twips) const;

private:
    double perPixel_;
};

} // namespace glimmer
