#pragma once

#include <string>

namespace glimmer {

// $XDG_DATA_HOME/glimmerfold, default ~/.local/share/glimmerfold: stands in for the
// program's own folder, which is not writable once installed. Not created here.
std::string userDataFolder();

// $XDG_CONFIG_HOME/glimmerfold, default ~/.config/glimmerfold.
std::string userConfigFolder();

// What stands between a folder and a name in it: a backslash on Windows, a slash elsewhere.
extern const char folderSeparator;

// Creates a folder and its missing parents; throws Failure on error.
void makeFolders(const std::string& path);

} // namespace glimmer
