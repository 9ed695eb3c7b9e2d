#pragma once

#include <string>
#include <vector>

namespace glimmer {

// A module of the changer, loaded the first time a run needs it: from beside the program
// (the build's bin/) or from ../lib/glimmerfold/ (installed), found from /proc/self/exe.
// When it cannot be loaded the run ends at once: a message block on standard error that
// says what the module is for and where it was looked for, and status 1.
class ChangerModule {
public:
    // `entry` names a function of the module that gives its table of calls, whose first
    // member is the int `version`.
    ChangerModule(std::string file, std::string entry, int version, std::string purpose);

    // The table of calls; loads the module at the first call.
    const void* calls();
    bool loaded() const { return calls_ != nullptr; }
    // Where the module is looked for, in order.
    std::vector<std::string> candidates() const;

private:
    [[noreturn]] void missing(const std::string& why) const;

    std::string file_, entry_;
    int version_;
    std::string purpose_;
    const void* calls_ = nullptr;
};

} // namespace glimmer
