/*
 * Turns code-page bytes into UTF-8 and passes whole-file reads to readWindowsFile, with PastCap
 * reduced to its cuts flag.
 */
#include "platform/files/TextFileReader.h"

#include "platform/files/WindowsFile.h"
#include "platform/os/windows/WindowsText.h"

namespace glimmer {

std::string platformText(std::string bytes) {
    return os::utf8FromCodePage(bytes);
}

std::string readFileBytes(const std::string& path, std::size_t sizeCap, PastCap pastCap) {
    return readWindowsFile(path, sizeCap, pastCap == PastCap::Cuts);
}

} // namespace glimmer
