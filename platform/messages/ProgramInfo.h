#pragma once

#include "GlimmerVersion.h"

#include <cstdio>
#include <string_view>

namespace glimmer {

// What a command line of the one word --help or --version asks for.
enum class InfoRequest { None, Help, Version };

inline InfoRequest infoRequest(std::string_view commandLine) {
    if (commandLine == "--help")
        return InfoRequest::Help;
    if (commandLine == "--version")
        return InfoRequest::Version;
    return InfoRequest::None;
}

// Prints the help or the version on standard output; the exit status of the program.
inline int printInfo(InfoRequest request, std::string_view program, std::string_view help) {
    if (request == InfoRequest::Help)
        std::fwrite(help.data(), 1, help.size(), stdout);
    else
        std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), GLIMMER_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace glimmer
