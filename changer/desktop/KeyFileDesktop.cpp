#include "changer/desktop/KeyFileDesktop.h"

#include "changer/desktop/BitmapPath.h"

#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/UserFolders.h"

namespace glimmer {

std::string KeyFileDesktop::keyFilePath() {
    return userConfigFolder() + "/desktop";
}

void KeyFileDesktop::store(const std::string& bitmapPath, bool tiled) {
    requireStorablePath(bitmapPath);
    // A line break would split the value and break the file's two-line form.
    if (bitmapPath.find_first_of("\r\n") != std::string::npos)
        throw Failure::of(Failure::InvalidCall);
    // The key file is the desktop's store here: a write that fails is a failed write to the
    // desktop's settings, which goes unnoticed.
    silent([&] {
        makeFolders(userConfigFolder());
        writeFileAtomically(keyFilePath(), "Wallpaper=" + bitmapPath +
                                               "\nTileWallpaper=" + (tiled ? "1" : "0") + "\n");
    });
}

} // namespace glimmer
