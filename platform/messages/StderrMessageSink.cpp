/*
 * Joins title and text into one block and hands it to writeText, without waiting for the user.
 */
#include "platform/messages/StderrMessageSink.h"

#include "platform/messages/StandardError.h"

namespace glimmer {

std::string StderrMessageSink::format(const std::string& text, const std::string& title) {
    std::string block = title + ": ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair is folded: "a\r\nb" becomes "a\nb", while a lone or final CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            block += '\n';
            ++i;
        } else {
            block += text[i];
        }
    }
    block += '\n';
    return block;
}

void StderrMessageSink::show(const std::string& text, MessageIcon, const std::string& title) {
    writeText(out_, format(text, title));
}

} // namespace glimmer
