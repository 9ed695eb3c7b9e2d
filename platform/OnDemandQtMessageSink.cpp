/*
 * Passes each message to a Qt box sink, after making sure that the process has a QApplication.
 */
#include "platform/OnDemandQtMessageSink.h"

#include <QApplication>

namespace glimmer {

OnDemandQtMessageSink::OnDemandQtMessageSink(int& argc, char** argv) : argc_(argc), argv_(argv) {}

OnDemandQtMessageSink::~OnDemandQtMessageSink() = default;

void OnDemandQtMessageSink::show(const std::string& text, MessageIcon icon,
                                 const std::string& title) {
    // Qt allows one application object at a time, so one made elsewhere is used as it is.
    if (!application_ && !QApplication::instance())
        application_ = std::make_unique<QApplication>(argc_, argv_);
    boxes_.show(text, icon, title);
}

} // namespace glimmer
