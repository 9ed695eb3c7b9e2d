#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace glimmer {

// Runs a program from an argument list, never through a shell, with its standard streams on
// /dev/null (the run speaks only through message boxes), and waits for it: its exit status
// (128 + the signal that ended it), nullopt when it could not be started. With a time limit
// (milliseconds), a program still running then is killed and that counts as status 124.
std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& args,
                              int timeLimitMs = 0);

// Starts a program the same way in a session of its own and does not wait: it outlives the
// run. Its pid, or -1 when it could not be started.
pid_t startDetached(const std::string& program, const std::vector<std::string>& args);

// The program's full path as PATH finds it, "" when none.
std::string findOnPath(const std::string& program);

} // namespace glimmer
