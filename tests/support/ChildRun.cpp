/*
 * Forks a child to run the step, then decodes its wait status.
 */
#include "tests/support/ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace glimmer::test {

int exitStatusInChild(const std::function<int()>& step) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio flushing inherited from the parent.
    if (child == 0)
        ::_exit(step() & 0xff);
    if (child < 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait before the child ends.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace glimmer::test
