// checkpass_bench FOLDER LINES
//   Makes LINES small pictures in FOLDER and two lists of LINES entries (all present; every
//   other one missing), then times the changer's whole run over each list next to a bare
//   loop of stat calls over the same paths. Prints one line per list:
//   "<name> run_ms stat_ms ratio"
#include "changer/Main.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace glimmer;

namespace {

class NoMessages : public MessageSink {
public:
    // Counts the messages without printing them, so text output adds nothing to the timed run. The
    // total is read after the timing.
    void show(const std::string&, MessageIcon, const std::string&) override { ++shown; }
    int shown = 0;
};

// Drops both calls, so the time holds no desktop work and the user's own desktop stays as it is.
class NoDesktop : public Desktop {
public:
    void store(const std::string&, bool) override {}
    void reload(const std::string&, bool) override {}
};

// A 1 x 1 white 24-bit bitmap: the drawn entry renders in no time.
const char kTinyBmp[] = "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0"
                        "\0\0\0\0\x04\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0";

void writeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

// Returns the shortest of seven rounds, since other load on the machine mostly adds time. The job
// has to be repeatable on the same files.
double millisecondsOf(const auto& job) {
    double best = 1e300;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        job();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: checkpass_bench FOLDER LINES\n");
        return 2;
    }
    // FOLDER must already exist: only its pics subfolder is made here, and without FOLDER the
    // first write ends the program with status 1.
    const std::string folder = argv[1];
    const long lines = std::stol(argv[2]);
    ::mkdir((folder + "/pics").c_str(), 0755);
    std::vector<std::string> present, halfMissing;
    for (long i = 0; i < lines; ++i) {
        const std::string path = folder + "/pics/picture-" + std::to_string(i) + ".bmp";
        present.push_back(path);
        if (i % 2 == 0) {
            halfMissing.push_back(path);
        } else {
            halfMissing.push_back(folder + "/pics/gone-" + std::to_string(i) + ".bmp");
        }
        struct stat info {};
        // Pictures left by an earlier run are kept. The length is passed because the bytes contain
        // zeros, and the 1 taken off is the literal's own terminator.
        if (::stat(path.c_str(), &info) != 0)
            writeFile(path, std::string(kTinyBmp, sizeof kTinyBmp - 1));
    }
    const struct {
        const char* name;
        const std::vector<std::string>& paths;
    } lists[] = {{"all-present", present}, {"half-missing", halfMissing}};
    for (const auto& list : lists) {
        const std::string listPath = folder + "/" + list.name + ".txt";
        std::string bytes = folder + "/out.bmp\r\n";
        for (const auto& path : list.paths)
            bytes += path + "\r\n";
        writeFile(listPath, bytes);

        NoMessages sink;
        MersenneRandom random;
        NoDesktop desktop;
        const double runMs = millisecondsOf([&] {
            // A new Main is built in each round, so its construction is timed too, while sink,
            // random and desktop carry over between rounds.
            Main run({sink, random, [] { return std::uint64_t{1}; }, desktop, folder});
            run.run(listPath);
        });
        long found = 0;
        const double statMs = millisecondsOf([&] {
            found = 0;
            for (const auto& path : list.paths) {
                struct stat info {};
                found += ::stat(path.c_str(), &info) == 0;
            }
        });
        std::printf("%s %.2f %.2f %.2f\n", list.name, runMs, statMs, runMs / statMs);
        // The count covers all seven rounds, and messages do not change the exit status.
        if (sink.shown != 0)
            std::fprintf(stderr, "checkpass_bench: the run showed %d message(s)\n", sink.shown);
    }
    return 0;
}
