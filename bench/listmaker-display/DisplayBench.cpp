// One display of Tiled and of Mirror Tiled on a 3840 x 2160 surface (the block built, then
// spread), against one QPainter::drawTiledPixmap of the picture filling the same surface,
// for pictures from 64 x 64 to 6000 x 4000. Paired: each round times the three jobs one
// after the other, so each ratio compares runs that met the same state of the machine.
// Exits 1 when a ratio of any round is over the limit. Run with QT_QPA_PLATFORM=offscreen
// where there is no display.
#include "listmaker/display/SurfaceRenderer.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace glimmer;
using Clock = std::chrono::steady_clock;

const QSize surfaceSize(3840, 2160);
constexpr int kRounds = 9;
constexpr double kAllowed = 2.0;

QImage picture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 4, y * 4, (x ^ y) * 4);
    }
    return image;
}

QImage blackSurface() {
    QImage surface(surfaceSize, QImage::Format_RGB32);
    surface.fill(Qt::black);
    return surface;
}

// Milliseconds of one call, as the shortest of several back to back (at least five, and
// enough for 40 ms): the other work of a shared machine only ever adds time.
double timeMs(const std::function<void()>& job) {
    double best = 1e9, spent = 0;
    for (int i = 0; i < 5 || (spent < 40 && i < 60); ++i) {
        const auto start = Clock::now();
        job();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        best = std::min(best, ms);
        spent += ms;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize sizes[] = {{64, 64}, {640, 480}, {1920, 1080}, {3840, 2160}, {6000, 4000}};
    int over = 0;
    std::printf("surface %d x %d, %d rounds; times are ms, ratios against drawTiledPixmap\n",
                surfaceSize.width(), surfaceSize.height(), kRounds);
    std::printf("%-12s %10s %10s %10s   %-15s %-15s\n", "picture", "pixmap", "Tiled", "Mirror",
                "Tiled ratio", "Mirror ratio");
    for (const QSize size : sizes) {
        const QImage source = picture(size);
        const QPixmap tile = QPixmap::fromImage(source);
        QImage surface = blackSurface();
        SurfaceRenderer renderer;
        std::vector<double> pixmap, tiled, mirror;
        for (int round = 0; round < kRounds; ++round) {
            pixmap.push_back(timeMs([&] {
                QPainter painter(&surface);
                painter.drawTiledPixmap(surface.rect(), tile);
            }));
            tiled.push_back(timeMs([&] { renderer.drawStyle(surface, source, Style::Tiled); }));
            mirror.push_back(
                timeMs([&] { renderer.drawStyle(surface, source, Style::MirrorTiled); }));
        }
        double tiledWorst = 0, mirrorWorst = 0, tiledBest = 1e9, mirrorBest = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            const double t = tiled[std::size_t(round)] / pixmap[std::size_t(round)];
            const double m = mirror[std::size_t(round)] / pixmap[std::size_t(round)];
            tiledWorst = std::max(tiledWorst, t);
            mirrorWorst = std::max(mirrorWorst, m);
            tiledBest = std::min(tiledBest, t);
            mirrorBest = std::min(mirrorBest, m);
        }
        const auto middle = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        char name[32];
        std::snprintf(name, sizeof name, "%d x %d", size.width(), size.height());
        std::printf("%-12s %10.2f %10.2f %10.2f   %.2f-%.2fx%5s %.2f-%.2fx%s\n", name,
                    middle(pixmap), middle(tiled), middle(mirror), tiledBest, tiledWorst,
                    tiledWorst <= kAllowed ? "" : " OVER", mirrorBest, mirrorWorst,
                    mirrorWorst <= kAllowed ? "" : " OVER");
        over += (tiledWorst > kAllowed) + (mirrorWorst > kAllowed);
    }
    std::printf("every ratio at most %.0fx in every round: %s\n", kAllowed,
                over == 0 ? "ok" : "OVER");
    return over == 0 ? 0 : 1;
}
