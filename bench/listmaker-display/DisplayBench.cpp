// Step 9 of one display on a 3840 x 2160 surface with a 64 x 64 picture, in Tiled and Mirror
// Tiled, against one QPainter::drawTiledPixmap filling the same surface. Run with
// QT_QPA_PLATFORM=offscreen where there is no display.
#include "listmaker/display/SurfaceRenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

using namespace glimmer;

const QSize surfaceSize(3840, 2160);

QImage picture() {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    return image;
}

QImage blackSurface() {
    QImage surface(surfaceSize, QImage::Format_RGB32);
    surface.fill(Qt::black);
    return surface;
}

void drawOneDisplay(benchmark::State& state, Style style) {
    const QImage source = picture();
    QImage surface = blackSurface();
    for (auto _ : state) {
        drawStyle(surface, source, style);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void BM_Tiled(benchmark::State& state) {
    drawOneDisplay(state, Style::Tiled);
}

void BM_MirrorTiled(benchmark::State& state) {
    drawOneDisplay(state, Style::MirrorTiled);
}

void BM_DrawTiledPixmap(benchmark::State& state) {
    const QPixmap tile = QPixmap::fromImage(picture());
    QImage surface = blackSurface();
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawTiledPixmap(surface.rect(), tile);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}

BENCHMARK(BM_DrawTiledPixmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorTiled)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
