#pragma once

#include "platform/messages/MessageSink.h"

namespace glimmer {

// Message boxes on the display through the changer's Qt module, loaded at the first message:
// most runs show none, and starting Qt costs more than the rest of the run.
class ModuleMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;
};

} // namespace glimmer
