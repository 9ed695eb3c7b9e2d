#pragma once

#include <QString>

namespace glimmer {

// Whether the list maker writes its messages to standard error instead of showing boxes:
// when GLIMMER_MESSAGES is "stderr", or when Qt runs on a platform without a screen
// (offscreen, minimal), where a modal box would wait for nobody.
bool messagesOnStderr(const char* glimmerMessages, const QString& platformName);
// The same for this process: its environment and its QGuiApplication's platform.
bool messagesOnStderr();

} // namespace glimmer
