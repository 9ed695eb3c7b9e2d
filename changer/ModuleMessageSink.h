#pragma once

#include "platform/messages/MessageSink.h"
#include "platform/messages/StderrMessageSink.h"

namespace glimmer {

// Message boxes on the display through the changer's Qt module, loaded at the first message:
// most runs show none, and starting Qt costs more than the rest of the run. A display that
// has gone since the start (its server ended mid-run) gets the messages on standard error
// instead: Qt would abort on it.
class ModuleMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;

private:
    bool onScreen_ = false; // a box has been shown: the display was there
    StderrMessageSink noDisplay_;
};

} // namespace glimmer
