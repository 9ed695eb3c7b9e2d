/*
 * Hands each input from memory to the metafile player; a Failure counts as a normal outcome, while
 * a crash or another exception stops the run.
 */
#include "fuzz/FuzzSetup.h"
#include "platform/failure/Failure.h"
#include "platform/wmf/WmfPlayer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glimmer::fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        glimmer::playMetafile(bytes);
    } catch (const glimmer::Failure&) {
    }
    return 0;
}
