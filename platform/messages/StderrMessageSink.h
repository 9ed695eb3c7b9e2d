#pragma once

#include "platform/messages/MessageSink.h"

#include <cstdio>

namespace glimmer {

// Writes each message as one block "TITLE: TEXT" and a newline to standard error, with
// every CR LF of the text as a newline. Used when no display can be opened or when
// GLIMMER_MESSAGES=stderr.
class StderrMessageSink : public MessageSink {
public:
    explicit StderrMessageSink(std::FILE* out = stderr) : out_(out) {}
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;

    // The block as written, for callers that want the text.
    static std::string format(const std::string& text, const std::string& title);

private:
    std::FILE* out_;
};

} // namespace glimmer
