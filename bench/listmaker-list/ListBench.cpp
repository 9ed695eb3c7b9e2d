// Times the list maker's list operations on lists of 100,000 entries, each next to a
// baseline run in the same process and cache state: `find DIR -type f | sort` for the folder
// walk, `sort` of the same 100,000 lines for the others.
#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/list/ComDlg.h"
#include "listmaker/list/EntryDelegate.h"
#include "listmaker/list/FileDialogUser.h"
#include "listmaker/list/ListEditor.h"
#include "listmaker/list/WalkProgressDialog.h"
#include "platform/messages/MessageSink.h"
#include "platform/picture/LinkedPictureHelpers.h"
#include "tests/fixtures/FakeBrowsingControls.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListView>

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace glimmer;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kPairedRuns = 9;
constexpr double kRemoveAllowed = 0.7;

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median milliseconds of `run`, with `prepare` before each run left out of the time.
double timeMs(const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(times);
}

void shell(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
}

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// 2,000 folders four levels deep (8, 8, 6 and about 4 a folder), 100,000 files spread
// evenly over them.
void makeTree(const std::string& root) {
    std::vector<std::string> folders{root};
    std::vector<std::string> level{root};
    const int fanOut[] = {8, 8, 6};
    for (int width : fanOut) {
        std::vector<std::string> next;
        for (const auto& parent : level)
            for (int i = 0; i < width; ++i)
                next.push_back(parent + "/Folder " + std::to_string(i));
        folders.insert(folders.end(), next.begin(), next.end());
        level = std::move(next);
    }
    const std::size_t leaves = 2000 - folders.size();
    for (std::size_t i = 0; i < leaves; ++i)
        folders.push_back(level[i % level.size()] + "/leaf " + std::to_string(i));
    for (const auto& folder : folders)
        fs::create_directories(folder);
    for (int i = 0; i < 100000; ++i) {
        const auto& folder = folders[std::size_t(i) % folders.size()];
        std::ofstream(folder + "/picture " + std::to_string(i) + ".jpg");
    }
}

class SilentSink : public MessageSink {
public:
    void show(const std::string& text, MessageIcon, const std::string&) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
};

// Accepts every dialog with one name, as a user picking the same file would.
class FixedAnswer : public FileDialogUser {
public:
    std::string name;
    bool answer(QFileDialog& dialog) override {
        dialog.selectFile(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
        QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        return dialog.result() == QDialog::Accepted;
    }
    bool confirmCreate(QFileDialog&, const QString&) override { return true; }
};

void row(const char* what, double ours, const char* baselineName, double baseline, double allowed) {
    const double ratio = ours / baseline;
    std::printf("%-34s %9.1f ms   %-22s %9.1f ms   %5.2fx  (at most %.0fx: %s)\n", what, ours,
                baselineName, baseline, ratio, allowed, ratio <= allowed ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv) {
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::string work = (fs::temp_directory_path() / "glimmer-bench-XXXXXX").string();
    if (!::mkdtemp(work.data()))
        return 1;
    const std::string tree = work + "/tree";
    std::printf("making the tree in %s ...\n", tree.c_str());
    makeTree(tree);

    SilentSink sink;
    FixedAnswer user;
    ComDlg dialog(user);
    BackgroundListModel box;
    QListView view;
    view.setModel(&box);
    view.setSelectionModel(&box.selection());
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setUniformItemSizes(true);
    // As the window's lstFiles: its lines measured again after each change.
    view.setItemDelegate(new EntryDelegate(view));
    view.resize(230, 340);
    view.show();

    // The folder walk. Both sides run once before timing, so the disk cache is warm.
    const std::string findSort = "find " + quoted(tree) + " -type f | sort > /dev/null";
    shell(findSort);
    std::size_t added = 0;
    const auto walk = [&] {
        ListMakerState state;
        test::FakeBrowsingControls controls(tree);
        ListEditor editor(state, controls, box, dialog, sink);
        editor.addSelectedDirectory();
        added = state.cNames->count();
    };
    walk();
    const double walkMs = timeMs(walk);
    // The same walk with its progress dialog shown from the start, as a long walk shows it.
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    WalkProgressDialog progress(&owner, std::chrono::milliseconds(0));
    const auto walkWithDialog = [&] {
        ListMakerState state;
        test::FakeBrowsingControls controls(tree);
        ListEditor editor(state, controls, box, dialog, sink);
        editor.setWalkRunner(&progress);
        editor.addSelectedDirectory();
        added = state.cNames->count();
    };
    walkWithDialog();
    const double dialogWalkMs = timeMs(walkWithDialog);
    const double findMs = timeMs([&] { shell(findSort); });
    std::printf("AddFolder added %zu entries\n", added);

    // A chain of folders 5,000 deep with a file in each, far below what a path can name.
    const std::string deep = work + "/deep";
    {
        fs::create_directories(deep);
        int fd = ::open(deep.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < 5000 && fd >= 0; ++level) {
            ::close(::openat(fd, "p.jpg", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
            ::mkdirat(fd, "d", 0755);
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        if (fd >= 0)
            ::close(fd);
    }
    const std::string findDeep = "find " + quoted(deep) + " -type f | sort > /dev/null";
    std::size_t deepAdded = 0;
    const double deepMs = timeMs([&] {
        ListMakerState state;
        test::FakeBrowsingControls controls(deep);
        ListEditor editor(state, controls, box, dialog, sink);
        editor.addSelectedDirectory();
        deepAdded = state.cNames->count();
    });
    const double findDeepMs = timeMs([&] { shell(findDeep); });
    std::printf("AddFolder added %zu entries 5,000 folders deep\n", deepAdded);

    // A list of 100,000 lines, and `sort` of those lines.
    const std::string listFile = work + "/list.txt";
    {
        std::ofstream out(listFile, std::ios::binary);
        out << work << "/Pim.bmp\r\n";
        for (int i = 0; i < 100000; ++i)
            out << (i % 3 == 0   ? "m, "
                    : i % 3 == 1 ? "t, "
                                 : "")
                << "/home/me/Pictures/Folder " << i % 2000 << "/picture " << i << ".jpg\r\n";
    }
    const std::string sortLines = "sort " + quoted(listFile) + " > /dev/null";
    shell(sortLines);
    const double sortMs = timeMs([&] { shell(sortLines); });

    ListMakerState state;
    test::FakeBrowsingControls controls(work);
    ListEditor editor(state, controls, box, dialog, sink);
    user.name = listFile;
    // The dialog is timed apart: it is Qt's, and the user's time while it is open.
    const double dialogMs = timeMs([&] {
        dialog.FileName = listFile;
        dialog.ShowOpen();
    });
    const double loadMs = timeMs([&] { editor.loadFrom(listFile); });
    std::printf("Load read %zu entries\n", state.cNames->count());

    // Save of the loaded 100,000 entries, next to cat writing the same bytes to a file in the
    // same folder.
    state.sListFile = work + "/saved.txt";
    state.saveEnabled = true;
    editor.save();
    const double saveMs = timeMs([&] { editor.save(); });
    const std::string catSaved =
        "cat " + ::quoted(state.sListFile) + " > " + ::quoted(work + "/copied.txt");
    shell(catSaved);
    const double catMs = timeMs([&] { shell(catSaved); });

    const double refreshMs = timeMs([&] {
        editor.refreshList();
        view.doItemsLayout();
        QCoreApplication::processEvents();
    });

    // Every other line selected: 50,000 single-line ranges, the hardest case for a view.
    // Paired with `LC_ALL=C sort` of the same lines, run after run.
    const std::string removeFile = work + "/remove.txt";
    {
        std::ofstream out(removeFile, std::ios::binary);
        for (int i = 0; i < 100000; ++i)
            out << "m, /home/me/Pictures/picture " << i << ".jpg\n";
    }
    const std::string sortRemoveLines = "LC_ALL=C sort " + quoted(removeFile) + " > /dev/null";
    shell(sortRemoveLines);
    const auto prepareRemove = [&] {
        state.cNames = std::make_shared<BackgroundList>();
        state.cNames->reserve(100000);
        for (int i = 0; i < 100000; ++i)
            state.cNames->add("m, /home/me/Pictures/picture " + std::to_string(i) + ".jpg");
        editor.refreshList();
        QItemSelection every;
        for (int i = 0; i < 100000; i += 2)
            every.append(QItemSelectionRange(box.index(i)));
        box.selection().select(every, QItemSelectionModel::Select);
    };
    const auto removeOnce = [&] {
        prepareRemove();
        const auto start = Clock::now();
        editor.removeSelected();
        view.doItemsLayout();
        QCoreApplication::processEvents();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto sortOnce = [&] {
        const auto start = Clock::now();
        shell(sortRemoveLines);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> removeRuns, cSortRuns;
    for (int run = 0; run < kPairedRuns; ++run) {
        removeRuns.push_back(removeOnce());
        cSortRuns.push_back(sortOnce());
    }
    std::printf("Remove left %zu entries\n", state.cNames->count());

    std::printf("\n");
    row("AddFolder, 100,000 files", walkMs, "find | sort", findMs, 3);
    // Before the walk read folders by descriptor, the walk without a dialog took 1.33 times
    // find | sort here; with its dialog it may take 1.5 times that.
    row("AddFolder with its progress dialog", dialogWalkMs, "find | sort", findMs, 2);
    // Each entry holds its whole path, so the entries alone grow with the square of the depth.
    row("AddFolder, 5,000 folders deep", deepMs, "find | sort", findDeepMs, 3);
    std::printf("(the open dialog itself, built and answered: %.1f ms)\n", dialogMs);
    row("Load, 100,000 lines", loadMs, "sort, 100,000 lines", sortMs, 1);
    row("Save, 100,000 entries", saveMs, "cat of its bytes", catMs, 1);
    row("RefreshList, 100,000 entries", refreshMs, "sort, 100,000 lines", sortMs, 1);
    int over = 0;
    std::printf("\nRemove, 50,000 of 100,000, against LC_ALL=C sort of the same 100,000 lines:\n");
    for (int run = 0; run < kPairedRuns; ++run) {
        const double ratio = removeRuns[std::size_t(run)] / cSortRuns[std::size_t(run)];
        over += ratio > kRemoveAllowed;
        std::printf("  run %d: %7.1f ms  %7.1f ms  %5.2fx\n", run + 1, removeRuns[std::size_t(run)],
                    cSortRuns[std::size_t(run)], ratio);
    }
    std::printf("Remove at most %.1fx in every run: %s (%d of %d over)\n", kRemoveAllowed,
                over == 0 ? "ok" : "OVER", over, kPairedRuns);

    // No path reaches the bottom of the deep chain; rm walks it by descriptor.
    shell("rm -rf " + ::quoted(work));
    return over == 0 ? 0 : 1;
}
