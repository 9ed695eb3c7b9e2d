#pragma once

#include "listmaker/BrowsingControls.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmer::test {

// The drive box, folder list and file list over real folders, without widgets: names
// sorted without regard to letter case, hidden ones (a leading dot) left out, the change
// chain run inside each setting. One volume, "/".
class FakeBrowsingControls : public BrowsingControls {
public:
    explicit FakeBrowsingControls(const std::string& folder);

    std::string drive() const override { return "/"; }
    void setDrive(const std::string& path) override;
    std::string dirPath() const override { return dirPath_; }
    void setDirPath(const std::string& path) override;
    int dirListCount() const override;
    std::string dirList(int index) const override;
    int dirListIndex() const override { return dirIndex_; }
    std::string filePath() const override { return filePath_; }
    void setFilePath(const std::string& path) override;
    int fileListCount() const override;
    std::string fileList(int index) const override;
    bool fileSelected(int index) const override;
    void setFileSelected(int index, bool selected) override;
    void holdReads(bool hold) override;

    // A click on a shown item of the folder list (see dirListIndex).
    void highlight(int index) { dirIndex_ = index; }
    // Reads of this folder fail as a folder without permission does (also for root).
    void refuse(const std::string& folder) { refused_.insert(folder); }
    // Selects exactly these files, by index.
    void selectOnly(const std::vector<int>& indexes);
    // How many times a folder was read from the disk.
    int reads() const { return reads_; }
    bool holding() const { return holding_; }

private:
    struct Listing {
        std::vector<std::string> files;      // names
        std::vector<std::string> subfolders; // full paths
    };
    std::shared_ptr<const Listing> read(const std::string& folder);

    std::string dirPath_;
    std::shared_ptr<const Listing> dirListing_;
    int dirIndex_ = -1;
    std::string filePath_;
    std::shared_ptr<const Listing> fileListing_;
    std::vector<bool> selected_;
    bool holding_ = false;
    std::map<std::string, std::shared_ptr<const Listing>> held_;
    std::set<std::string> refused_;
    int reads_ = 0;
};

} // namespace glimmer::test
