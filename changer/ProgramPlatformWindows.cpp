#include "changer/ProgramPlatform.h"

#include "platform/messages/WindowsMessageSink.h"

namespace glimmer {

// The system's own decoders are the loader's and the one desktop is built in: nothing is
// loaded on the side.
void useProgramModules() {}

std::unique_ptr<MessageSink> screenMessageSink() {
    return std::make_unique<WindowsMessageSink>();
}

void preferNoScreen() {}

} // namespace glimmer
