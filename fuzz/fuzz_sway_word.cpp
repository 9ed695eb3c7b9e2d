// Differential target: any path, made into the compositor word, must come back exactly
// through a model of what sway 1.7 does with a command it receives (its splitter's quirk,
// quote removal, $variables, word expansion): one command, that path, the mode after it.
#include "changer/desktop/SwayPathWord.h"
#include "tests/changer/desktop/SwayCommandModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path(reinterpret_cast<const char*>(data), size);
    // The backend refuses these before any word is made; the run's path is absolute.
    if (path.find_first_of(std::string("\0\n", 2)) != std::string::npos)
        return 0;
    path.insert(0, "/");
    static const glimmer::test::SwayVariables variables = {
        {"$mod", "Mod4"}, {"$'", "Q"}, {"$glimmer", "G"}, {"$HOME", "/elsewhere"}};
    const auto commands = glimmer::test::swayCommands(
        "output * bg " + glimmer::swayPathWord(path) + " center", variables);
    if (commands.size() != 1 || commands[0].size() != 4 || commands[0][0] != "output" ||
        commands[0][1] != "*" || commands[0][2] != path || commands[0][3] != "center")
        std::abort();
    return 0;
}
