#include "fuzz/FuzzSetup.h"
#include "platform/failure/Failure.h"
#include "platform/picture/PictureLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One file per process, rewritten for each input: the loader reads from paths.
std::string& inputPath() {
    static std::string path;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glimmer::fuzz::ensureGuiApplication();
    char name[] = "/tmp/glimmer-fuzz-picture-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        std::abort();
    ::close(fd);
    inputPath() = name;
    std::atexit([] { std::remove(inputPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    // Pictures the machine could hold but the fuzzer's memory limit cannot are refused as
    // the loader refuses what does not fit, before decoding.
    const auto bounded = [](int width, int height) {
        if (std::uint64_t(width) * std::uint64_t(height) > (std::uint64_t(1) << 24))
            throw glimmer::Failure::of(glimmer::Failure::OutOfMemory);
        return glimmer::PictureUse::Decode;
    };
    try {
        glimmer::loadPicture(inputPath(), bounded);
    } catch (const glimmer::Failure&) {
    }
    return 0;
}
