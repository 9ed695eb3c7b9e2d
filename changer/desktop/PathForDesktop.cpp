/*
 * Spells a path for desktop settings, either as a file URI or as a second name for the same file.
 */
#include "changer/desktop/PathForDesktop.h"

#include "platform/failure/Failure.h"

#include <glib.h>

namespace glimmer {

std::string otherSpelling(const std::string& absolutePath) {
    auto slash = absolutePath.rfind('/');
    if (slash == std::string::npos)
        return "./" + absolutePath;
    // The slash stays with the name: "/a/b.bmp" becomes "/a/./b.bmp", and a file URI changes the
    // same way.
    return absolutePath.substr(0, slash) + "/." + absolutePath.substr(slash);
}

std::string fileUri(const std::string& absolutePath) {
    if (absolutePath.empty())
        return {};
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(absolutePath.c_str(), nullptr, &error);
    if (!uri) {
        g_error_free(error);
        throw Failure::of(Failure::InvalidCall);
    }
    std::string result(uri);
    g_free(uri);
    return result;
}

} // namespace glimmer
