#pragma once

#include "changer/desktop/Desktop.h"

#include <map>
#include <string>

namespace glimmer {

class PlacementMemory;

// KDE Plasma: a script for the shell's scripting interface that puts the picture on every
// desktop. Plasma stores and shows it in one step.
class KdeDesktop : public Desktop {
public:
    // At login the changer may start before the shell is on the bus, and the shell takes a
    // while more to load its desktops: the whole run waits this long for the shell to hold the
    // picture, then says that it did not.
    static constexpr int shellWaitMs = 15000;
    explicit KdeDesktop(int shellWaitMs = KdeDesktop::shellWaitMs) : shellWaitMs_(shellWaitMs) {}

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string&, bool) override {}

    // The script for this picture URI ("" for none). recalledModes: desktop id → the fill
    // mode a tiled run replaced, given back where the desktop still tiles.
    static std::string script(const std::string& imageUri, bool tiled,
                              const std::map<std::string, std::string>& recalledModes = {});

    // The script that counts the shell's desktops, and what it answered ("Desktops N").
    static std::string countScript();
    static int desktopCount(const std::string& scriptOutput);
    // The script that reads every desktop's plugin, fill mode and picture back, and whether
    // its answer shows the picture on every desktop, tiled or not as asked.
    static std::string readBackScript();
    static bool holds(const std::string& scriptOutput, const std::string& imageUri, bool tiled);

    // Takes the fill modes the script reported from before its writes into the memory.
    static void remember(PlacementMemory& memory, const std::string& scriptOutput, bool tiled);

private:
    int shellWaitMs_;
};

} // namespace glimmer
