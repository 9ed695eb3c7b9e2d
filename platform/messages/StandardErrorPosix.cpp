/*
 * Hands the bytes to the stream as they are, then flushes.
 */
#include "platform/messages/StandardError.h"

namespace glimmer {

void writeText(std::FILE* out, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

} // namespace glimmer
