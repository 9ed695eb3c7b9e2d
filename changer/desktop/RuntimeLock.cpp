#include "changer/desktop/RuntimeLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmer {

RuntimeLock::RuntimeLock(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The folder must be absolute; a relative one would lock in whatever folder the run is in.
    if (!runtime || runtime[0] != '/')
        return;
    const std::string folder = std::string(runtime) + "/glimmerfold";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    const std::string path = folder + "/" + name + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return;
    int result;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RuntimeLock::~RuntimeLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor lets go of the lock
}

} // namespace glimmer
