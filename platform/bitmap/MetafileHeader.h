#pragma once

#include <cstddef>
#include <span>

namespace glimmer {

// A Windows metafile starts with its own 18-byte header, behind a 22-byte placeable header
// (key 0x9AC6CDD7: its bounding box and units per inch) when the writer gave one.
inline constexpr std::size_t placeableHeaderSize = 22;
inline constexpr std::size_t metafileHeaderSize = 18;

// Whether the bytes start with the placeable header.
bool isPlaceableMetafile(std::span<const unsigned char> bytes);
// Whether a metafile's own header (memory or disk, version 1 or 3) starts at `at`.
bool metafileHeaderAt(std::span<const unsigned char> bytes, std::size_t at);
// Whether the bytes start like a metafile, placeable or plain.
bool looksLikeMetafile(std::span<const unsigned char> bytes);

} // namespace glimmer
