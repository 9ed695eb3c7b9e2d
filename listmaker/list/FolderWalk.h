#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmer {

// What a running walk has done so far, and the user's wish to stop it. Read and written
// from two threads.
struct WalkProgress {
    std::atomic<long> folders{0};
    std::atomic<long> files{0};
    std::atomic<bool> cancelled{false};
};

// The walk of "Add Selected Directory": a folder's files sorted as the file list shows them,
// then each subfolder's tree in the folder list's order, hidden names left out, links
// followed, each folder entered once. It stays on the volume it starts on and reads each
// folder through the descriptor of its parent, so no path length or depth stops it and no
// ancestor is listed again.
class FolderWalk {
public:
    // Opens a folder below another one (a descriptor, or AT_FDCWD for a full path) for
    // reading; -1 with errno on failure. Replaced by tests for folders that fail.
    using OpenAt = std::function<int(int at, const char* name)>;

    explicit FolderWalk(WalkProgress& progress, OpenAt openAt = {}, std::size_t keptFolders = 0);
    ~FolderWalk();
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // Opens and reads the first folder. Throws Failure when it can't be (a missing folder is
    // "Path not found"). A folder on a kernel file system holds no files to add: nothing is.
    void start(const std::string& folder);
    // The entry texts in the order of the walk: prefix, folder, "/", the name without the
    // spaces around it. Folders that fail are passed over. Ends early when cancelled; may
    // run on another thread than start().
    std::vector<std::string> run(const std::string& prefix);

private:
    struct Level;
    static void readNames(int fd, Level& level);
    bool enter(const std::string& path, const std::string& name, int fd);
    int descriptorOf(std::size_t depth);
    void keepWithinBudget();

    WalkProgress& progress_;
    OpenAt openAt_;
    std::size_t keptFolders_;
    std::vector<std::unique_ptr<Level>> levels_;
    struct State;
    std::unique_ptr<State> state_;
    bool empty_ = true;
};

} // namespace glimmer
