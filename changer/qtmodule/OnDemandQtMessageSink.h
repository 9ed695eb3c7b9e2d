#pragma once

#include "platform/messages/QtMessageSink.h"
#include "platform/messages/StderrMessageSink.h"

namespace glimmer {

// Qt message boxes on the display, with the QApplication made only when the first message
// is shown: most runs show none, and starting the GUI costs more than the rest of the run.
// A display that has gone since the start (its server ended mid-run) gets the messages on
// standard error instead: Qt would abort on it.
class OnDemandQtMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;

private:
    QtMessageSink boxes_;
    StderrMessageSink noDisplay_;
};

} // namespace glimmer
