#pragma once

class QWidget;

namespace glimmer {

// Asks the window manager to give this top-level window no task-bar entry. Call before the
// window is first shown. Does nothing where the platform has no such request.
void hideFromTaskbar(QWidget& window);

} // namespace glimmer
