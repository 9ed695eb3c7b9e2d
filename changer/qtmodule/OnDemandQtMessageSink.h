#pragma once

#include "platform/messages/QtMessageSink.h"

namespace glimmer {

// Qt message boxes on the display, with the QApplication made only when the first message
// is shown: most runs show none, and starting the GUI costs more than the rest of the run.
class OnDemandQtMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;

private:
    QtMessageSink boxes_;
};

} // namespace glimmer
