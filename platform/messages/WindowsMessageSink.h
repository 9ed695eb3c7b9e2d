#pragma once

#include "platform/messages/MessageSink.h"

namespace glimmer {

// The system's own modal message box, with the texts in the 8-bit code page.
class WindowsMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;
};

} // namespace glimmer
