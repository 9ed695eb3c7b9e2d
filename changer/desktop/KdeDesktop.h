#pragma once

#include "changer/desktop/Desktop.h"

namespace glimmer {

// KDE Plasma: a script for the shell's scripting interface that puts the picture on every
// desktop. Plasma stores and shows it in one step.
class KdeDesktop : public Desktop {
public:
    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string&, bool) override {}

    // The script for this picture URI ("" for none).
    static std::string script(const std::string& imageUri, bool tiled);
};

} // namespace glimmer
