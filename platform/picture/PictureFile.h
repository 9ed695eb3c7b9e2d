#pragma once

#include <cstdint>
#include <string>

namespace glimmer {

// The largest picture file the loader reads: the largest bitmap file its size field can
// give, so that every bitmap the changer writes reads back; no picture the decoders take
// needs more bytes than that.
inline constexpr std::uint64_t largestPictureFile = std::uint64_t(1) << 32;

// The bytes of a picture file. A regular file or a FIFO is read; a character or block
// device is refused at once (75), as is a folder. A file, or a FIFO's stream, longer than
// largestPictureFile or than the memory this process can still take is failure 7, found
// when the read passes that size. Otherwise the failures of opening a file (53, 76, 75...).
std::string readPictureFile(const std::string& path);

} // namespace glimmer
