// Compares a screenshot of one output (a PPM from grim) with the bitmap the run wrote, as
// the background client lays it: tiled from the top-left corner, or centred at its own size.
// Usage: shot_check SHOT.ppm BITMAP.bmp tile|center
// Exit 0 when every pixel the picture covers matches, 1 when not, 2 on bad input.
#include <QImage>
#include <QString>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QImage shot(QString::fromLocal8Bit(argv[1]));
    const QImage picture(QString::fromLocal8Bit(argv[2]));
    const std::string mode = argv[3];
    if (shot.isNull() || picture.isNull() || (mode != "tile" && mode != "center"))
        return 2;
    const int w = picture.width(), h = picture.height();
    const int offsetX = (shot.width() - w) / 2, offsetY = (shot.height() - h) / 2;
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            int px = x % w, py = y % h;
            if (mode == "center") {
                px = x - offsetX;
                py = y - offsetY;
                if (px < 0 || py < 0 || px >= w || py >= h)
                    continue;
            }
            if ((shot.pixel(x, y) & 0xffffff) != (picture.pixel(px, py) & 0xffffff) && ++wrong == 1)
                std::cerr << "first difference at " << x << "," << y << "\n";
        }
    return wrong == 0 ? 0 : 1;
}
