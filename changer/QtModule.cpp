/*
 * Loads the Qt module on first use and hands out its table of calls. calls() fills one
 * process-wide pointer through load(), which walks the candidate paths and keeps the first module
 * whose version matches; later callers get the same table. The picture helpers ask for the table
 * only inside their lambdas, so building them loads nothing. When no candidate fits, the process
 * ends, so callers of calls() need no null check.
 */
#include "changer/QtModule.h"

#include "platform/failure/Failure.h"
#include "platform/messages/StderrMessageSink.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace glimmer {
namespace {

const QtModuleCalls* loadedCalls = nullptr;

std::string programFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, std::size_t(length));
    const std::size_t slash = program.rfind('/');
    // "/opt/g/bin/changer" gives "/opt/g/bin"; a program directly under the root gives "", and the
    // "/" added in candidates() still makes a valid path.
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

[[noreturn]] void missing(const std::string& why) {
    std::string text = "The part of Glimmerfold that draws metafiles and shows messages "
                       "could not be loaded.\r\n";
    for (const std::string& tried : QtModule::candidates())
        text += "Looked for " + tried + "\r\n";
    text += why;
    const std::string block = StderrMessageSink::format(text, "Glimmerfold");
    std::fwrite(block.data(), 1, block.size(), stderr);
    std::fflush(stderr);
    // _Exit skips exit handlers and static destructors, hence the explicit flush before it.
    std::_Exit(1);
}

const QtModuleCalls* load() {
    std::string errors;
    for (const std::string& path : QtModule::candidates()) {
        // A file that is not there adds no error text; if all are absent, the message ends with
        // "No such file."
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += std::string(::dlerror()) + "\r\n";
            continue;
        }
        using Entry = const QtModuleCalls* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, qtModuleEntry));
        const QtModuleCalls* calls = entry ? entry() : nullptr;
        // The version is checked before any function in the table is used; a missing entry symbol
        // or a null table ends in the same error text as a mismatch.
        if (calls && calls->version == qtModuleVersion)
            return calls;
        errors += path + " is of another version of Glimmerfold\r\n";
    }
    missing(errors.empty() ? std::string("No such file.") : errors);
}

Picture decodeThrough(int (*call)(const unsigned char*, std::size_t, Picture*),
                      PictureBytes bytes) {
    // The callee fills this local, and a nonzero return discards it by throwing.
    Picture picture;
    if (const int failure = call(bytes.data(), bytes.size(), &picture))
        throw Failure::of(failure);
    return picture;
}

} // namespace

const QtModuleCalls& QtModule::calls() {
    if (!loadedCalls)
        loadedCalls = load();
    return *loadedCalls;
}

bool QtModule::loaded() {
    return loadedCalls != nullptr;
}

std::vector<std::string> QtModule::candidates() {
    const std::string folder = programFolder();
    return {folder + "/" + qtModuleFile, folder + "/../lib/glimmerfold/" + qtModuleFile};
}

PictureHelpers QtModule::pictureHelpers() {
    PictureHelpers helpers;
    helpers.playMetafile = [](PictureBytes bytes) {
        return decodeThrough(calls().playMetafile, bytes);
    };
    helpers.decodeBitmap = [](PictureBytes bytes) {
        return decodeThrough(calls().decodeBitmap, bytes);
    };
    return helpers;
}

} // namespace glimmer
