// Stands in for the Wayland background client: appends one record to the file named by
// FAKE_SWAYBG_OUT (its pid, then its arguments, NUL-separated, ended by 0x1E) and stays until
// a signal ends it, as the real one does.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string record = std::to_string(::getpid());
    for (int i = 1; i < argc; ++i)
        record += '\0' + std::string(argv[i]);
    record += '\x1e';
    if (const char* file = std::getenv("FAKE_SWAYBG_OUT"))
        if (FILE* f = std::fopen(file, "ab")) {
            std::fwrite(record.data(), 1, record.size(), f);
            std::fclose(f);
        }
    for (;;)
        ::pause();
}
