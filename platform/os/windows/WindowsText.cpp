/*
 * Converts text between UTF-8, the code page and UTF-16, asking the system first for the length
 * and then for the text; code page bytes reach UTF-8 by way of UTF-16.
 */
#include "platform/os/windows/WindowsText.h"

#include <windows.h>

namespace glimmer::os {
namespace {

std::wstring toWide(UINT codePage, std::string_view bytes) {
    // The system call rejects a length of 0, so empty text returns early.
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::wstring wideText(std::string_view utf8) {
    return toWide(CP_UTF8, utf8);
}

std::string utf8Text(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = int(wide.size());
    // With the size given, no terminator is needed or counted.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::string utf8FromCodePage(std::string_view bytes) {
    return utf8Text(toWide(CP_ACP, bytes));
}

} // namespace glimmer::os
