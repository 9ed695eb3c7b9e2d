#include "platform/os/windows/WindowsText.h"

#include <windows.h>

namespace glimmer {

std::wstring wideFromCodePage(const std::string& bytes) {
    if (bytes.empty())
        return {};
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

} // namespace glimmer
