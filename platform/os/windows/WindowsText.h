#pragma once

#include <string>

namespace glimmer {

// List bytes, paths and message texts are in the system's 8-bit code page on Windows; the
// wide calls take them as UTF-16.
std::wstring wideFromCodePage(const std::string& bytes);

} // namespace glimmer
