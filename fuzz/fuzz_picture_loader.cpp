#include "fuzz/FuzzSetup.h"
#include "platform/failure/Failure.h"
#include "platform/picture/LinkedPictureHelpers.h"
#include "platform/picture/PictureLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glimmer::fuzz::ensureGuiApplication();
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    return 0;
}

// The loader reads from paths: each input is written to a file first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& input = glimmer::fuzz::writeInputFile(data, size);
    // Pictures the machine could hold but the fuzzer's memory limit cannot are refused as
    // the loader refuses what does not fit, before decoding.
    const auto bounded = [](int width, int height) {
        if (std::uint64_t(width) * std::uint64_t(height) > (std::uint64_t(1) << 24))
            throw glimmer::Failure::of(glimmer::Failure::OutOfMemory);
        return glimmer::PictureUse::Decode;
    };
    try {
        glimmer::loadPicture(input, bounded);
    } catch (const glimmer::Failure&) {
    }
    return 0;
}
