#pragma once

namespace glimmer {

// Makes sure the process has a QApplication, creating one the first time something needs
// Qt's GUI part (fonts for metafile text, a message box). The changer creates none at start,
// since start-up time counts; where it has no display it has set the offscreen platform
// before this runs. The application lives until the process ends.
void ensureQtApplication();

} // namespace glimmer
