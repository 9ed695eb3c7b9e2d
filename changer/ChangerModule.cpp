/*
 * Finds, loads and checks one shared library for a row of the module table, and keeps the table of
 * calls it gives. The candidate paths are tried in order, and the first whose version matches
 * wins. Reasons for refusal are gathered on the way and printed only if no candidate will do,
 * after which the process ends.
 */
#include "changer/ChangerModule.h"

#include "platform/messages/StderrMessageSink.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace glimmer {
namespace {

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink writes no closing zero, so the length bounds the string.
    const std::string program(path, std::size_t(length));
    const std::size_t slash = program.rfind('/');
    // For a program directly under the root this is empty, and the slash that candidates() adds
    // still makes a correct path.
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

} // namespace

std::vector<std::string> ChangerModule::candidates() const {
    const std::string folder = programFolder();
    const std::string file = std::string("libglimmerfold-") + row_.name + ".so";
    return {folder + "/" + file, folder + "/../lib/glimmerfold/" + file};
}

void ChangerModule::missing(const std::string& why) const {
    std::string text =
        std::string("The part of Glimmerfold that ") + row_.purpose + " could not be loaded.\r\n";
    for (const std::string& tried : candidates())
        text += "Looked for " + tried + "\r\n";
    text += why;
    const std::string block = StderrMessageSink::format(text, "Glimmerfold");
    std::fwrite(block.data(), 1, block.size(), stderr);
    // _Exit flushes no streams and runs no destructors, so the text is pushed out first.
    std::fflush(stderr);
    std::_Exit(1);
}

const void* ChangerModule::calls() {
    if (calls_)
        return calls_;
    std::string errors;
    for (const std::string& path : candidates()) {
        // A file that is absent adds no reason; if both are, the message says just that.
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        // RTLD_NOW makes an unresolved symbol fail here rather than at some later call.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += std::string(::dlerror()) + "\r\n";
            continue;
        }
        using Entry = const void* (*)();
        const std::string entryName = std::string("glimmer_") + row_.name + "_module";
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, entryName.c_str()));
        const void* calls = entry ? entry() : nullptr;
        // The version is read as a plain int before anything else in the table is touched, as the
        // layout of the rest depends on it.
        if (calls && *static_cast<const int*>(calls) == row_.version) {
            calls_ = calls;
            return calls_;
        }
        errors += path + " is of another version of Glimmerfold\r\n";
    }
    missing(errors.empty() ? std::string("No such file.") : errors);
}

} // namespace glimmer
