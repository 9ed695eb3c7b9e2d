/*
 * Answers the drive, folder list and file list questions from directories on the real disk. A
 * setting flows downward: setDrive opens the root through setDirPath, which in turn calls
 * setFilePath. Both path setters take a sorted snapshot from read() before they change a member,
 * so a failing read leaves their state as it was. Snapshots are shared by pointer, and while reads
 * are held a folder's first snapshot answers later requests for it.
 */
#include "tests/support/FakeBrowsingControls.h"

#include "platform/CaseKey.h"
#include "platform/Failure.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;

// Sorts by case key, with ties settled by the name itself, so names differing only in case keep a
// fixed order. std::move is just a cast here, so caseKey still sees the full name.
void sortAsShown(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& name : names)
        keyed.emplace_back(caseKey(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

FakeBrowsingControls::FakeBrowsingControls(const std::string& folder) {
    setDirPath(folder);
}

std::shared_ptr<const FakeBrowsingControls::Listing>
FakeBrowsingControls::read(const std::string& folder) {
    // Held listings are looked up before refusals, so a folder already held still answers after
    // refuse() names it.
    if (holding_) {
        const auto found = held_.find(folder);
        if (found != held_.end())
            return found->second;
    }
    if (refused_.count(folder))
        throw Failure::fromErrno(EACCES);
    // Counts attempts that reach the disk, including ones that fail to open; held and refused
    // folders don't count.
    ++reads_;
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        throw Failure::of(Failure::PathNotFound);
    if (error)
        throw Failure::fromErrno(error.value());
    auto listing = std::make_shared<Listing>();
    std::vector<std::string> subfolders;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // An entry whose kind can't be determined counts as a file, as does a link to nothing.
        std::error_code kindError;
        if (it->is_directory(kindError))
            subfolders.push_back(std::move(name));
        else
            listing->files.push_back(std::move(name));
    }
    sortAsShown(listing->files);
    sortAsShown(subfolders);
    for (const auto& name : subfolders)
        listing->subfolders.push_back(join(folder, name));
    if (holding_)
        held_[folder] = listing;
    return listing;
}

void FakeBrowsingControls::setDrive(const std::string&) {
    // One volume: the drive change opens its root.
    setDirPath("/");
}

void FakeBrowsingControls::setDirPath(const std::string& path) {
    auto listing = read(path);
    dirPath_ = path;
    dirListing_ = std::move(listing);
    dirIndex_ = -1;
    // The folder list has already changed here, so a failure leaves the two lists on different
    // folders.
    try {
        setFilePath(path);
    } catch (const Failure&) {
        // The folder change has no handling of its own; the file list stays.
    }
}

int FakeBrowsingControls::dirListCount() const {
    return int(dirListing_->subfolders.size());
}

std::string FakeBrowsingControls::dirList(int index) const {
    if (index < 0 || index >= dirListCount())
        throw Failure::of(Failure::InvalidCall);
    return dirListing_->subfolders[std::size_t(index)];
}

void FakeBrowsingControls::setFilePath(const std::string& path) {
    auto listing = read(path);
    filePath_ = path;
    fileListing_ = std::move(listing);
    selected_.assign(fileListing_->files.size(), false);
    if (!selected_.empty())
        selected_[0] = true;
}

// The file listing is null if the constructor's own file list read failed.
int FakeBrowsingControls::fileListCount() const {
    return fileListing_ ? int(fileListing_->files.size()) : 0;
}

std::string FakeBrowsingControls::fileList(int index) const {
    if (index < 0 || index >= fileListCount())
        throw Failure::of(Failure::InvalidCall);
    return fileListing_->files[std::size_t(index)];
}

bool FakeBrowsingControls::fileSelected(int index) const {
    if (index < 0 || index >= fileListCount())
        throw Failure::of(Failure::InvalidCall);
    return selected_[std::size_t(index)];
}

void FakeBrowsingControls::setFileSelected(int index, bool selected) {
    if (index < 0 || index >= fileListCount())
        throw Failure::of(Failure::InvalidCall);
    selected_[std::size_t(index)] = selected;
}

// Clears first, so a bad index throws with the earlier indexes selected and the old selection
// gone.
void FakeBrowsingControls::selectOnly(const std::vector<int>& indexes) {
    selected_.assign(selected_.size(), false);
    for (int index : indexes)
        setFileSelected(index, true);
}

// Ending the hold drops the map's snapshots; the current lists keep theirs through their own
// pointers.
void FakeBrowsingControls::holdReads(bool hold) {
    holding_ = hold;
    if (!hold)
        held_.clear();
}

} // namespace glimmer::test
