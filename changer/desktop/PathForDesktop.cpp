#include "changer/desktop/PathForDesktop.h"

#include <glib.h>

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace glimmer {

std::string pathForDesktop(const std::string& bitmapPath) {
    if (bitmapPath.empty() || bitmapPath.front() == '/')
        return bitmapPath;
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return bitmapPath;
        buffer.resize(buffer.size() * 2);
    }
    std::string folder(buffer.data());
    if (folder.back() != '/')
        folder += '/';
    return folder + bitmapPath;
}

std::string otherSpelling(const std::string& absolutePath) {
    auto slash = absolutePath.rfind('/');
    if (slash == std::string::npos)
        return "./" + absolutePath;
    return absolutePath.substr(0, slash) + "/." + absolutePath.substr(slash);
}

bool isUtf8(const std::string& bytes) {
    return g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
}

} // namespace glimmer
