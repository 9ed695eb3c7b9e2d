#pragma once

#include <cstdio>
#include <string_view>

namespace glimmer {

// Writes the text (the program's strings: UTF-8 on Windows) to the stream and flushes it. On
// Windows a console is written in UTF-16, whatever its code page; a file or pipe gets the
// bytes.
void writeText(std::FILE* out, std::string_view text);

} // namespace glimmer
