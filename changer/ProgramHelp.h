#pragma once

#include <string>

namespace glimmer {

// What `glimmerfold --help` prints, its lists (picture extensions, desktop names) taken from
// the tables the program itself goes by.
std::string glimmerfoldHelp();

} // namespace glimmer
