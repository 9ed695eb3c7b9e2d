/*
 * Sets the wallpaper by sending Plasma's shell a generated script over the session bus. Fill modes
 * remembered from earlier runs go into the script, and the modes it prints come back to update
 * that memory. The memory is therefore loaded before the script is built and saved only after a
 * reply, so a shell that is absent or does not answer leaves the file as it was.
 */
#include "changer/desktop/KdeDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DbusSession.h"
#include "changer/desktop/JsStringLiteral.h"
#include "changer/desktop/PathForDesktop.h"
#include "changer/desktop/PlacementMemory.h"
#include "platform/failure/Failure.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace glimmer {

namespace {

enum class FillMode : int { Tiled = 3, Centred = 6 };

const std::string memoryPrefix = "kde ";

// At most nine digits pass, so the number fits a 32-bit int; empty text fails.
bool allDigits(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string number(FillMode mode) {
    return std::to_string(static_cast<int>(mode));
}

// Mirrors the script's untiled branch when nothing is remembered: mode 3 becomes 6, and nullopt
// keeps another mode.
std::optional<std::string> untiledRule(const std::string& mode) {
    if (mode == number(FillMode::Tiled))
        return number(FillMode::Centred);
    return std::nullopt;
}

} // namespace

std::string KdeDesktop::script(const std::string& imageUri, bool tiled,
                               const std::map<std::string, std::string>& recalledModes) {
    // Writing the value the desktop already has changes nothing on screen, so a run that
    // reuses the bitmap path first names the same file another way.
    const std::string other = imageUri.empty() ? std::string() : otherSpelling(imageUri);
    // Only numbers go into the script as they are.
    std::string recalled = "{";
    // The comma depends on the text already holding more than the brace, so a skipped entry leaves
    // no stray one. Modes 2 for desktop 1 and 0 for desktop 7 give {"1": 2, "7": 0}.
    for (const auto& [id, mode] : recalledModes)
        if (allDigits(id) && allDigits(mode))
            recalled += (recalled.size() > 1 ? ", \"" : "\"") + id + "\": " + mode;
    recalled += "}";
    // FillMode is read and printed before it is written, since the old value is what the memory
    // needs. In an untiled run with {"1": 2}, desktop 1 at mode 3 gets 2, another desktop at 3
    // gets 6, and one at mode 1 is left alone.
    return "(function (image, otherImage, tiled, recalled) {\n"
           "    var all = desktops();\n"
           "    for (var i = 0; i < all.length; ++i) {\n"
           "        var d = all[i];\n"
           "        d.wallpaperPlugin = \"org.kde.image\";\n"
           "        d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "        var before = d.readConfig(\"FillMode\");\n"
           "        print(\"FillMode \" + d.id + \" \" + before + \"\\n\");\n"
           "        if (tiled)\n"
           "            d.writeConfig(\"FillMode\", " +
           number(FillMode::Tiled) +
           ");\n"
           "        else if (before == " +
           number(FillMode::Tiled) +
           ")\n"
           "            d.writeConfig(\"FillMode\", recalled.hasOwnProperty(String(d.id)) ? "
           "recalled[String(d.id)] : " +
           number(FillMode::Centred) +
           ");\n"
           "        if (otherImage !== \"\")\n"
           "            d.writeConfig(\"Image\", otherImage);\n"
           "        d.writeConfig(\"Image\", image);\n"
           "    }\n"
           "})(" +
           jsStringLiteral(imageUri) + ", " + jsStringLiteral(other) + ", " +
           (tiled ? "true" : "false") + ", " + recalled + ");\n";
}

void KdeDesktop::remember(PlacementMemory& memory, const std::string& scriptOutput, bool tiled) {
    std::istringstream words(scriptOutput);
    std::string word, id, mode;
    while (words >> word) {
        // Other words in the output are passed over, and a record counts only when both its id and
        // mode are numbers.
        if (word != "FillMode" || !(words >> id >> mode) || !allDigits(id) || !allDigits(mode))
            continue;
        // The same decision the script made, so that the memory follows it.
        memory.placementFor(memoryPrefix + id, tiled, mode, number(FillMode::Tiled), untiledRule);
    }
}

void KdeDesktop::store(const std::string& path, bool tiled) {
    requireStorablePath(path);
    // Plasma turns the URI back into a Unicode path; other bytes would name another file.
    if (!isUtf8(path))
        throw Failure::of(Failure::InvalidCall);
    PlacementMemory memory = PlacementMemory::load();
    const std::string text = script(fileUri(path), tiled, memory.recalledWithPrefix(memoryPrefix));
    DbusSession bus;
    if (!bus.waitForName("org.kde.plasmashell", shellWaitMs_))
        return;
    VariantPtr reply =
        bus.call("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
                 g_variant_new("(s)", text.c_str()), G_VARIANT_TYPE("(s)"));
    if (!reply)
        return;
    const gchar* output = nullptr;
    // The "&s" format borrows the text from the reply, which must stay alive until remember has
    // read it.
    g_variant_get(reply.get(), "(&s)", &output);
    remember(memory, output, tiled);
    memory.save();
}

} // namespace glimmer
