#pragma once

#include <array>
#include <string_view>

namespace glimmer {

// The extensions of the formats the loader reads. A command line ending in one, in any letter
// case, is picture mode. --help, the manual page and the README show this list; a test holds
// them to it.
inline constexpr std::array<std::string_view, 16> kPictureExtensions{
    ".jpg", ".jpeg", ".jpe",  ".gif", ".ico",  ".rle",  ".wmf",  ".png",
    ".bmp", ".dib",  ".webp", ".tif", ".tiff", ".heic", ".heif", ".avif"};

// Whether `path` ends in one of kPictureExtensions, in any letter case.
bool isPictureName(std::string_view path);

} // namespace glimmer
