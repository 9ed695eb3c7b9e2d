// Stands in for the compositor's command client. It joins its arguments as the client does
// and reads the command line as sway 1.7 does (SwayCommandModel: its splitter's quirk
// included), expanding a background path without command substitution so that a path that
// would run a command is refused instead. It writes what the compositor would run to the
// file named by FAKE_SWAYMSG_OUT: one record per command ended by 0x1E, fields separated by
// NUL bytes. FAKE_SWAYMSG_VARS holds the compositor's $variables, "$name=value" a line.
#include "SwayCommandModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A socket named on the command line, as the real client takes it, is recorded first.
    int first = 1;
    std::string out;
    if (argc > 2 && std::string(argv[1]) == "-s") {
        out = std::string("socket") + '\0' + argv[2] + '\x1e';
        first = 3;
    }
    std::string joined;
    for (int i = first; i < argc; ++i) {
        if (i > first)
            joined += ' ';
        joined += argv[i];
    }

    glimmer::test::SwayVariables variables;
    std::string table = std::getenv("FAKE_SWAYMSG_VARS") ? std::getenv("FAKE_SWAYMSG_VARS") : "";
    for (std::size_t start = 0; start < table.size();) {
        auto end = table.find('\n', start);
        if (end == std::string::npos)
            end = table.size();
        const std::string line = table.substr(start, end - start);
        if (const auto eq = line.find('='); eq != std::string::npos)
            variables.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }

    for (const auto& words : glimmer::test::swayCommands(joined, variables)) {
        std::string record = words[0];
        if (words[0] == "output" && words.size() == 4) {
            for (std::size_t i = 1; i < words.size(); ++i)
                record += '\0' + words[i];
        } else {
            std::string rest;
            for (std::size_t i = 1; i < words.size(); ++i)
                rest += (i > 1 ? " " : "") + words[i];
            record += '\0' + rest;
        }
        out += record + '\x1e';
    }
    const char* file = std::getenv("FAKE_SWAYMSG_OUT");
    if (FILE* f = file ? std::fopen(file, "wb") : nullptr) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
    // The real client ends with 2 when no compositor answers.
    const char* status = std::getenv("FAKE_SWAYMSG_STATUS");
    return status ? std::atoi(status) : 0;
}
