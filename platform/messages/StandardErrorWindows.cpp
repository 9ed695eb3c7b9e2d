/*
 * Writes text to a console as UTF-16 and to other streams through stdio.
 */
#include "platform/messages/StandardError.h"

#include "platform/os/windows/WindowsText.h"

#include <windows.h>

#include <io.h>

namespace glimmer {

void writeText(std::FILE* out, std::string_view text) {
    // Text still in the stream's buffer must come out first, because WriteConsoleW bypasses that
    // buffer.
    std::fflush(out);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
    DWORD mode = 0;
    // GetConsoleMode fails for a file or pipe, which leaves those to fwrite.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const std::wstring wide = os::wideText(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

} // namespace glimmer
