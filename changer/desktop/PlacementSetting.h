#pragma once

#include "changer/desktop/Placement.h"

#include <string>
#include <string_view>

namespace glimmer {

// Our settings file, $XDG_CONFIG_HOME/glimmerfold/settings: lines "name=value" (blanks around
// either side are ignored), '#' starts a comment line. Today it holds one setting,
// "placement": centre (the default), stretch, fit or fill, for the desktops that have no
// placement setting of their own.
std::string settingsFilePath();

// The placement a settings text asks for; Centre when it names none or one we do not know.
Placement placementFromSettings(std::string_view text);

// The placement of the user's settings file; Centre when there is no file or it cannot be read.
Placement readPlacementSetting();

} // namespace glimmer
