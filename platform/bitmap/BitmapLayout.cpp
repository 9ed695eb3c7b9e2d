#include "platform/bitmap/BitmapLayout.h"

#include "platform/bitmap/LittleEndian.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr std::size_t coreHeader = 12;
constexpr std::size_t infoHeader = 40;
// OS/2 2.x headers run from 16 to 64 bytes; 40, 52 and 56 are Windows' own.
constexpr std::size_t os2Header = 64;

constexpr std::uint32_t rgbCompression = 0, rle8Compression = 1, rle4Compression = 2,
                        bitFieldsCompression = 3, alphaBitFieldsCompression = 6;

bool windowsHeader(std::size_t size) {
    return size == infoHeader || size == 52 || size == 56 || size >= 108;
}

bool depthFits(int bits, std::uint32_t compression) {
    switch (compression) {
    case rgbCompression:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case rle8Compression:
        return bits == 8;
    case rle4Compression:
        return bits == 4;
    case bitFieldsCompression:
    case alphaBitFieldsCompression:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

} // namespace

bool readBitmapLayout(std::span<const unsigned char> dib, std::size_t bitsAt,
                      PaletteEntries entries, BitmapLayout& layout) {
    const LittleEndianBytes bytes(dib);
    const std::size_t headerSize = bytes.u32(0);
    if (headerSize < coreHeader || !bytes.holds(0, headerSize))
        return false;
    std::uint32_t compression = rgbCompression;
    std::uint32_t coloursUsed = 0;
    std::int64_t height = 0;
    if (headerSize == coreHeader) {
        layout.width = bytes.u16(4);
        height = bytes.u16(6);
        layout.bitCount = bytes.u16(10);
    } else if (headerSize < 16 ||
               (headerSize > infoHeader && !windowsHeader(headerSize) && headerSize != os2Header)) {
        return false;
    } else {
        // Fields past a short OS/2 header read as zero.
        const LittleEndianBytes header(dib.first(headerSize));
        layout.width = header.s32(4);
        height = header.s32(8);
        layout.bitCount = header.u16(14);
        compression = header.u32(16);
        coloursUsed = header.u32(32);
        // OS/2 numbers its own codings from 3 on (Huffman, RLE24): none of them is read.
        if (!windowsHeader(headerSize) && compression > rle4Compression)
            return false;
    }
    if (layout.width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    layout.topDown = height < 0;
    layout.height = int(height < 0 ? -height : height);
    if (!depthFits(layout.bitCount, compression))
        return false;
    layout.coding = compression == rle8Compression   ? BitmapCoding::Rle8
                    : compression == rle4Compression ? BitmapCoding::Rle4
                                                     : BitmapCoding::Plain;
    // Run-length bitmaps are bottom-up by definition.
    if (layout.coding != BitmapCoding::Plain && layout.topDown)
        return false;

    std::size_t tableAt = headerSize;
    if (compression == bitFieldsCompression || compression == alphaBitFieldsCompression) {
        const std::size_t count = compression == alphaBitFieldsCompression ? 4 : 3;
        // From 52 bytes on the header holds the colour masks, from 56 on the alpha mask too;
        // the plain info header is followed by them.
        std::size_t masksAt = 40;
        if (headerSize == infoHeader) {
            if (!bytes.holds(tableAt, 4 * count))
                return false;
            tableAt += 4 * count;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const bool inHeader = headerSize > infoHeader && masksAt + 4 * i + 4 <= headerSize;
            const bool after = headerSize == infoHeader && i < count;
            layout.masks[i] = inHeader || after ? bytes.u32(masksAt + 4 * i) : 0;
        }
        if (layout.masks[0] == 0 && layout.masks[1] == 0 && layout.masks[2] == 0)
            return false;
    } else if (layout.bitCount == 16) {
        layout.masks = {0x7c00, 0x03e0, 0x001f, 0};
    } else if (layout.bitCount >= 24) {
        layout.masks = {0xff0000, 0x00ff00, 0x0000ff, 0};
    }

    std::size_t count = 0;
    if (layout.bitCount <= 8) {
        const std::size_t full = std::size_t(1) << layout.bitCount;
        count = coloursUsed != 0 && coloursUsed < full ? coloursUsed : full;
    }
    const std::size_t entry = entries == PaletteEntries::Indices ? 2
                              : headerSize == coreHeader         ? 3
                                                                 : 4;
    // A file whose pixels start inside the table has only the entries before them; one
    // whose pixels leave no room for any entry is damaged (its pixels would all be black).
    if (bitsAt >= tableAt && bitsAt < tableAt + count * entry) {
        count = (bitsAt - tableAt) / entry;
        if (count == 0)
            return false;
    }
    const std::size_t tableBytes = layout.bitCount <= 8 ? count * entry : 0;
    if (!bytes.holds(tableAt, tableBytes))
        return false;
    layout.palette.assign(count, 0xff000000u);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = dib.data() + tableAt + i * entry;
        if (entries == PaletteEntries::Indices) {
            // Palette indices show as grey levels.
            const std::uint32_t grey = (le16(p) * 37u) & 0xffu;
            layout.palette[i] = 0xff000000u | grey << 16 | grey << 8 | grey;
        } else {
            layout.palette[i] = 0xff000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
                                std::uint32_t(p[0]);
        }
    }
    std::size_t after = tableAt + tableBytes;
    if (layout.bitCount > 8 && coloursUsed != 0) {
        // A true-colour picture may carry a table for palette devices: the pixels follow it.
        const std::size_t skip = std::min<std::size_t>(std::size_t(coloursUsed) * entry,
                                                       dib.size() - std::min(after, dib.size()));
        after += skip;
    }
    layout.bitsAt = bitsAt >= tableAt && bitsAt <= dib.size() ? bitsAt : after;
    layout.stride = (std::size_t(layout.width) * std::size_t(layout.bitCount) + 31) / 32 * 4;
    return true;
}

} // namespace glimmer
