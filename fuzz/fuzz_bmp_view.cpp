#include "changer/desktop/BmpView.h"
#include "fuzz/FuzzSetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The X11 backend's in-place reader of the written bitmap: it maps the file, so each input is
// written to a file first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& input = glimmer::fuzz::writeInputFile(data, size);
    const auto view = glimmer::BmpView::open(input);
    if (!view)
        return 0;
    // The corners and a band across the middle, as the root painter asks for them.
    const int width = view->width(), height = view->height();
    const int band = std::min(width, 64), rows = std::min(height, 4);
    std::vector<std::uint32_t> out(std::size_t(band) * std::size_t(rows));
    view->copyRect(0, 0, band, rows, out.data(), std::size_t(band));
    view->copyRect(width - band, height - rows, band, rows, out.data(), std::size_t(band));
    view->copyRect(0, height / 2, band, 1, out.data(), std::size_t(band));
    return 0;
}
