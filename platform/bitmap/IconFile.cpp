#include "platform/bitmap/IconFile.h"

#include "platform/bitmap/BitmapLayout.h"
#include "platform/bitmap/LittleEndian.h"

#include <cstdint>
#include <cstring>

namespace glimmer {
namespace {

constexpr std::size_t directoryAt = 6, entrySize = 16;

std::uint32_t big32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct Measure {
    long long width = 0, height = 0;
    int depth = 0;
};

bool measure(std::span<const unsigned char> image, Measure& out) {
    if (isPngImage(image)) {
        if (image.size() < 24)
            return false;
        out = {big32(image.data() + 16), big32(image.data() + 20), 32};
        return out.width > 0 && out.height > 0;
    }
    BitmapLayout layout;
    if (!readBitmapLayout(image, 0, PaletteEntries::Colours, layout))
        return false;
    // The stored height counts the rows of the transparency mask too.
    out = {layout.width, layout.height / 2, layout.bitCount};
    return out.height > 0;
}

} // namespace

bool isPngImage(std::span<const unsigned char> image) {
    return image.size() >= 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

std::span<const unsigned char> chosenIconImage(std::span<const unsigned char> file) {
    const LittleEndianBytes bytes(file);
    const std::size_t count = bytes.u16(4);
    std::span<const unsigned char> best;
    long long bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directoryAt + entrySize * i;
        if (!bytes.holds(entry, entrySize))
            break;
        const std::size_t size = bytes.u32(entry + 8), offset = bytes.u32(entry + 12);
        if (offset >= file.size())
            continue;
        // A size running past the end is cut to what the file holds.
        const std::span<const unsigned char> image =
            file.subspan(offset, std::min(size, file.size() - offset));
        Measure m;
        if (!measure(image, m))
            continue;
        const bool standard = m.width == 32 && m.height == 32;
        // A PNG may claim 2^32 - 1 on a side: its area must neither overflow nor, shifted to
        // make room for the depth, pass the standard size's score.
        const long long side = 1LL << 20;
        const long long area = std::min(m.width, side) * std::min(m.height, side);
        const long long score = (standard ? 1LL << 60 : area << 8) + m.depth;
        if (score > bestScore) {
            bestScore = score;
            best = image;
        }
    }
    return best;
}

} // namespace glimmer
