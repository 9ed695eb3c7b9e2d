#include "changer/desktop/LockedDesktop.h"

namespace glimmer {

void LockedDesktop::store(const std::string& bitmapPath, bool tiled) {
    if (!lock_)
        lock_.emplace("settings");
    inner_->store(bitmapPath, tiled);
}

void LockedDesktop::reload(const std::string& bitmapPath, bool tiled) {
    if (!lock_)
        lock_.emplace("settings");
    // Let go even when the reload fails: the next run must not wait for this one's end.
    struct Release {
        std::optional<RuntimeLock>& lock;
        ~Release() { lock.reset(); }
    } release{lock_};
    inner_->reload(bitmapPath, tiled);
}

} // namespace glimmer
