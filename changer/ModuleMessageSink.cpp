/*
 * Sends a message to the Qt module's box or to standard error, probing the display again for each
 * message until one has taken the screen path.
 */
#include "changer/ModuleMessageSink.h"

#include "changer/ChangerModules.h"
#include "changer/DisplayProbe.h"

namespace glimmer {

void ModuleMessageSink::show(const std::string& text, MessageIcon icon, const std::string& title) {
    if (!onScreen_ && !displayCanBeOpened()) {
        noDisplay_.show(text, icon, title);
        return;
    }
    onScreen_ = true;
    qtModuleCalls().showMessage(text.c_str(), static_cast<int>(icon), title.c_str());
}

} // namespace glimmer
