#include "fuzz/FuzzSetup.h"

#include "platform/messages/QtApplicationOnDemand.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace glimmer::fuzz {

void ensureGuiApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends, as libFuzzer never returns from its loop.
    ensureQtApplication();
}

namespace {

// One file for the whole run, written again for each input, removed at the end.
struct InputFile {
    InputFile() {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/glimmer-fuzz-XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            std::abort();
        ::close(fd);
    }
    ~InputFile() { ::unlink(path.c_str()); }
    std::string path;
};

} // namespace

const std::string& writeInputFile(const std::uint8_t* data, std::size_t size) {
    static const InputFile input;
    std::FILE* file = std::fopen(input.path.c_str(), "wb");
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
    return input.path;
}

} // namespace glimmer::fuzz
