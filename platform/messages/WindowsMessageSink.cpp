/*
 * Shows the message in a system box and returns once the user closes it.
 */
#include "platform/messages/WindowsMessageSink.h"

#include "platform/os/windows/WindowsText.h"

#include <windows.h>

namespace glimmer {

void WindowsMessageSink::show(const std::string& text, MessageIcon icon, const std::string& title) {
    UINT style = MB_OK | MB_SETFOREGROUND;
    if (icon == MessageIcon::Critical)
        style |= MB_ICONHAND;
    else if (icon == MessageIcon::Exclamation)
        style |= MB_ICONEXCLAMATION;
    // With no owner window given, the box disables none of the program's own windows.
    MessageBoxW(nullptr, os::wideText(text).c_str(), os::wideText(title).c_str(), style);
}

} // namespace glimmer
