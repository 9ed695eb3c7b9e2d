/*
 * Recognises a metafile by its first bytes alone, either by the placeable key or by plausible
 * fields in its own header.
 */
#include "platform/bitmap/MetafileHeader.h"

#include "platform/bitmap/LittleEndian.h"

#include <cstdint>

namespace glimmer {

bool isPlaceableMetafile(std::span<const unsigned char> bytes) {
    return bytes.size() >= placeableHeaderSize && LittleEndianBytes(bytes).u32(0) == 0x9AC6CDD7u;
}

bool metafileHeaderAt(std::span<const unsigned char> bytes, std::size_t at) {
    const LittleEndianBytes b(bytes);
    if (!b.holds(at, metafileHeaderSize))
        return false;
    const std::uint32_t type = b.u16(at), words = b.u16(at + 2), version = b.u16(at + 4);
    // The header gives its size in 16-bit words, so 9 is the 18 bytes of metafileHeaderSize.
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

bool looksLikeMetafile(std::span<const unsigned char> bytes) {
    return isPlaceableMetafile(bytes) || metafileHeaderAt(bytes, 0);
}

} // namespace glimmer
