// Opening a folder of 100,000 files in the List Maker window (drive box, folder list, file
// list, until the file list is filled and painted) against `ls -f | sort` on the same folder.
#include "listmaker/browse/DriveList.h"
#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "listmaker/frmGetFile.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr int fileCount = 100000;

// The folder lives for the whole run; it is made once and removed at exit.
class BigFolder {
public:
    BigFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimmer-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/start");
        std::filesystem::create_directories(root_ + "/big/Sub Folder");
        char name[64];
        for (int i = 0; i < fileCount; ++i) {
            // Mixed case, so the case folding has work to do.
            std::snprintf(name, sizeof name, "/big/%s %06d.bmp", i % 3 ? "Picture" : "holiday",
                          (i * 7919) % fileCount);
            const int fd = ::open((root_ + name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd < 0)
                throw std::runtime_error("cannot create a file");
            ::close(fd);
        }
    }
    ~BigFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string big() const { return root_ + "/big"; }
    std::string start() const { return root_ + "/start"; }

private:
    std::string root_;
};

BigFolder& folder() {
    static BigFolder instance;
    return instance;
}

// Made on first use, destroyed by main while the application still stands.
std::unique_ptr<glimmer::frmGetFile>& windowSlot() {
    static std::unique_ptr<glimmer::frmGetFile> slot;
    return slot;
}

glimmer::frmGetFile& window() {
    auto& slot = windowSlot();
    if (!slot) {
        glimmer::frmGetFile::Setup setup;
        setup.programFolder = folder().start();
        setup.endProgram = [] {};
        slot = std::make_unique<glimmer::frmGetFile>(std::move(setup));
        slot->show();
        QCoreApplication::processEvents();
    }
    return *slot;
}

void OpenFolderInWindow(benchmark::State& state) {
    glimmer::frmGetFile& w = window();
    auto& drive1 = *w.findChild<glimmer::DriveList*>(QStringLiteral("Drive1"));
    auto& dir1 = *w.findChild<glimmer::FolderList*>(QStringLiteral("Dir1"));
    auto& file1 = *w.findChild<glimmer::FileList*>(QStringLiteral("File1"));
    const std::string big = folder().big();
    for (auto _ : state) {
        state.PauseTiming();
        dir1.setPath(folder().start());
        QCoreApplication::processEvents();
        state.ResumeTiming();

        drive1.setDrive(big);
        dir1.setPath(big);
        // Until the file list is on screen: layout and one paint.
        file1.viewport()->repaint();
        QCoreApplication::processEvents();
        if (file1.ListCount() != fileCount || !file1.Selected(0))
            state.SkipWithError("the file list was not filled");
    }
}
BENCHMARK(OpenFolderInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void LsSort(benchmark::State& state) {
    const std::string command = "ls -f '" + folder().big() + "' | sort > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ls | sort failed");
    }
}
BENCHMARK(LsSort)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    windowSlot().reset();
    benchmark::Shutdown();
    return 0;
}
