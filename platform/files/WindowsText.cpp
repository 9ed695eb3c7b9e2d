/*
 * Converts between the system code page and UTF-16, each way in two calls: the first, without a
 * buffer, returns the length, and the second fills a string of that length.
 */
#include "platform/files/WindowsText.h"

#include <windows.h>

namespace glimmer {

std::wstring wideFromCodePage(const std::string& bytes) {
    // The Windows call treats a size of zero as an error, so empty text is answered here.
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    // With the size given explicitly, the length counts no terminating null.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string codePageFromWide(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = int(text.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace glimmer
