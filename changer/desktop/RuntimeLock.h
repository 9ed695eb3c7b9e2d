#pragma once

#include <string>

namespace glimmer {

// An exclusive lock that runs of ours take around a hand-over that must not interleave with
// another run's (read the old state, replace it, publish the new one). It is a lock file
// `$XDG_RUNTIME_DIR/glimmerfold/NAME.lock` under flock, so a run that dies lets go at once.
// Without a usable runtime folder it holds nothing and the caller's other guards stand alone.
class RuntimeLock {
public:
    // Waits until the lock is free.
    explicit RuntimeLock(const std::string& name);
    ~RuntimeLock();
    RuntimeLock(const RuntimeLock&) = delete;
    RuntimeLock& operator=(const RuntimeLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace glimmer
