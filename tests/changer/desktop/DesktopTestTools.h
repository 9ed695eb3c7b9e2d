#pragma once

#include <glib.h>

#include <string>
#include <vector>

namespace glimmer::test {

struct ProgramResult {
    bool started = false;
    int exitCode = -1;
    std::string out;
};

// Runs a program from an argument list (no shell) and collects its standard output.
ProgramResult runProgram(const std::vector<std::string>& argv);

// A session bus of the test's own, with the system's service files, so activatable services
// start on it. DBUS_SESSION_BUS_ADDRESS names it from construction on.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool started() const { return !address_.empty(); }

private:
    GPid pid_ = 0;
    std::string address_;
};

// A helper program started in the background that prints one line when it is ready
// ("ready", or what it has to tell); stopped when this ends.
class Helper {
public:
    explicit Helper(const std::vector<std::string>& argv);
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool ready() const { return line_ == "ready"; }
    const std::string& line() const { return line_; }

private:
    GPid pid_ = 0;
    std::string line_;
};

} // namespace glimmer::test
