#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace glimmer::fuzz {

// A GUI application on the offscreen platform, for fonts; made once per process.
void ensureGuiApplication();

// Writes one input to a file of this process's own (made at the first call, removed at exit)
// and gives its path, for the readers that take a file rather than bytes.
const std::string& writeInputFile(const std::uint8_t* data, std::size_t size);

} // namespace glimmer::fuzz
