#pragma once

#include <string>

namespace glimmer {

// Icon values of a message box.
enum class MessageIcon { None = 0, Critical = 16, Exclamation = 48 };

// Where a program's message boxes go. Injected, so tests record what a user would see.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows a modal message with an OK button and returns when it is confirmed.
    virtual void show(const std::string& text, MessageIcon icon, const std::string& title) = 0;
};

} // namespace glimmer
