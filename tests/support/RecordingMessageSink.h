/*
 * Lets a test check what the user would have been told: show() only appends its arguments to a
 * public list, in call order, and whole entries compare with ==.
 */
#pragma once

#include "platform/messages/MessageSink.h"

#include <string>
#include <vector>

namespace glimmer::test {

struct ShownMessage {
    std::string text;
    MessageIcon icon;
    std::string title;
    bool operator==(const ShownMessage&) const = default;
};

// Records every message a user would have seen.
class RecordingMessageSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override {
        messages.push_back({text, icon, title});
    }
    std::vector<ShownMessage> messages;
};

} // namespace glimmer::test
