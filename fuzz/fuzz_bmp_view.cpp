#include "changer/desktop/BmpView.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// The X11 backend's in-place reader of the written bitmap: it maps the file, so each input is
// written to one file per process.
namespace {

std::string& inputPath() {
    static std::string path;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/glimmer-fuzz-bmpview-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        std::abort();
    ::close(fd);
    inputPath() = name;
    std::atexit([] { std::remove(inputPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    const auto view = glimmer::BmpView::open(inputPath());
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
