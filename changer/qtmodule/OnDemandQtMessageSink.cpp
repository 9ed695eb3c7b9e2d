/*
 * Makes sure a Qt application exists before each message box is shown, because Qt widgets cannot
 * be created without one.
 */
#include "changer/qtmodule/OnDemandQtMessageSink.h"

#include "platform/messages/QtApplicationOnDemand.h"

namespace glimmer {

void OnDemandQtMessageSink::show(const std::string& text, MessageIcon icon,
                                 const std::string& title) {
    ensureQtApplication();
    boxes_.show(text, icon, title);
}

} // namespace glimmer
