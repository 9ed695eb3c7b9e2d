#pragma once

#include <QImage>
#include <cstddef>

namespace glimmer {

// Decodes a packed device-independent bitmap (info or core header, colour table, bits) as
// metafile records carry it. The image starts as all-zero bits (palette entry 0, or black
// without a palette), as bitmap files do, so rows or runs that the bytes leave out never show
// stale memory. A null image for a header it cannot use or a
// bitmap larger than the in-record limit (also: at most 256 pixels per byte of bits beyond
// the first 65536 pixels). With palette colours (usage 1) the table holds
// indices into a palette we do not keep: they show as grey levels.
QImage decodeWmfDib(const unsigned char* data, std::size_t size, int colorUsage);

// The most pixels a bitmap inside a metafile may have.
inline constexpr long long maxWmfDibPixels = 16LL * 1024 * 1024;

} // namespace glimmer
