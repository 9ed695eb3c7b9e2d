#include "changer/qtmodule/OnDemandQtMessageSink.h"

#include "changer/DisplayProbe.h"
#include "platform/messages/QtApplicationOnDemand.h"

#include <QCoreApplication>

namespace glimmer {

void OnDemandQtMessageSink::show(const std::string& text, MessageIcon icon,
                                 const std::string& title) {
    if (!QCoreApplication::instance() && !displayCanBeOpened()) {
        noDisplay_.show(text, icon, title);
        return;
    }
    ensureQtApplication();
    boxes_.show(text, icon, title);
}

} // namespace glimmer
