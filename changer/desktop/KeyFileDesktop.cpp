#include "changer/desktop/KeyFileDesktop.h"

#include "changer/desktop/BitmapPath.h"

#include "platform/failure/Failure.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserFolders.h"

namespace glimmer {

std::string KeyFileDesktop::keyFilePath() {
    return userConfigFolder() + "/desktop";
}

void KeyFileDesktop::store(const std::string& path, bool tiled) {
    const std::string bitmapPath = absoluteBitmapPath(path);
    // A line break would split the value and break the file's two-line form.
    if (bitmapPath.find_first_of("\r\n") != std::string::npos)
        throw Failure::of(Failure::InvalidCall);
    makeFolders(userConfigFolder());
    writeFileAtomically(keyFilePath(), "Wallpaper=" + bitmapPath +
                                           "\nTileWallpaper=" + (tiled ? "1" : "0") + "\n");
}

} // namespace glimmer
