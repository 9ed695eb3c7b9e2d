#pragma once

#include <cstdint>
#include <string>

namespace glimmer {

// The bytes of a file, opened by the wide call with the name in the code page. A folder or a
// device (CON, NUL, a COM port) is 75; more than `cap` bytes is 7, found before they are held;
// otherwise the failures of the Windows error table (53 missing file, 76 missing folder ...).
// With `cuts`, a longer file gives its first `cap` bytes instead of 7, and a pipe is 75.
std::string readWindowsFile(const std::string& path, std::uint64_t cap, bool cuts = false);

} // namespace glimmer
