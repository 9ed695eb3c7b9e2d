#include "changer/desktop/KdeDesktop.h"

#include "changer/desktop/BitmapPath.h"
#include "changer/desktop/DbusSession.h"
#include "changer/desktop/JsStringLiteral.h"
#include "changer/desktop/PathForDesktop.h"
#include "platform/failure/Failure.h"

namespace glimmer {

namespace {

enum class FillMode : int { Tiled = 3, Centred = 6 };

} // namespace

std::string KdeDesktop::script(const std::string& imageUri, bool tiled) {
    // Writing the value the desktop already has changes nothing on screen, so a run that
    // reuses the bitmap path first names the same file another way.
    const std::string other = imageUri.empty() ? std::string() : otherSpelling(imageUri);
    return "(function (image, otherImage, tiled) {\n"
           "    var all = desktops();\n"
           "    for (var i = 0; i < all.length; ++i) {\n"
           "        var d = all[i];\n"
           "        d.wallpaperPlugin = \"org.kde.image\";\n"
           "        d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "        if (tiled)\n"
           "            d.writeConfig(\"FillMode\", " +
           std::to_string(static_cast<int>(FillMode::Tiled)) +
           ");\n"
           "        else if (d.readConfig(\"FillMode\") == " +
           std::to_string(static_cast<int>(FillMode::Tiled)) +
           ")\n"
           "            d.writeConfig(\"FillMode\", " +
           std::to_string(static_cast<int>(FillMode::Centred)) +
           ");\n"
           "        if (otherImage !== \"\")\n"
           "            d.writeConfig(\"Image\", otherImage);\n"
           "        d.writeConfig(\"Image\", image);\n"
           "    }\n"
           "})(" +
           jsStringLiteral(imageUri) + ", " + jsStringLiteral(other) + ", " +
           (tiled ? "true" : "false") + ");\n";
}

void KdeDesktop::store(const std::string& bitmapPath, bool tiled) {
    const std::string path = absoluteBitmapPath(bitmapPath);
    // Plasma turns the URI back into a Unicode path; other bytes would name another file.
    if (!isUtf8(path))
        throw Failure::of(Failure::InvalidCall);
    const std::string text = script(fileUri(path), tiled);
    DbusSession bus;
    bus.call("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
             g_variant_new("(s)", text.c_str()));
}

} // namespace glimmer
