#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/desktop/RuntimeLock.h"

#include <memory>
#include <optional>

namespace glimmer {

// Runs that overlap (two login hooks and a timer at once) each read the desktop's state,
// replace it and write ours (key file, placement memory, the background client's pid): one
// run's store and reload hold the lock "settings" from the start of store to the end of
// reload, so they never interleave with another run's.
class LockedDesktop : public Desktop {
public:
    explicit LockedDesktop(std::unique_ptr<Desktop> inner) : inner_(std::move(inner)) {}

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

    Desktop& inner() const { return *inner_; }

private:
    std::unique_ptr<Desktop> inner_;
    std::optional<RuntimeLock> lock_;
};

} // namespace glimmer
