#pragma once

#include <string>
#include <vector>

namespace glimmer {

// One row of a program's table of modules. A module named NAME is the file
// libglimmerfold-NAME.so (what glimmer_add_module builds) whose C function
// glimmer_NAME_module gives its table of calls; the table's first member is the int
// `version`, and its calls take plain data and give failure numbers.
struct ModuleRow {
    const char* name;
    int version;
    // What the module does, for the message when it cannot be loaded.
    const char* purpose;
};

// A module, loaded the first time a run needs it: from beside the program (the build's bin/)
// or from ../lib/glimmerfold/ (installed), found from /proc/self/exe. When it cannot be
// loaded the run ends at once: a message block on standard error that says what the module
// is for and where it was looked for, and status 1.
class ChangerModule {
public:
    explicit ChangerModule(const ModuleRow& row) : row_(row) {}

    // The table of calls; loads the module at the first call.
    const void* calls();
    bool loaded() const { return calls_ != nullptr; }
    // Where the module is looked for, in order.
    std::vector<std::string> candidates() const;

private:
    [[noreturn]] void missing(const std::string& why) const;

    ModuleRow row_;
    const void* calls_ = nullptr;
};

} // namespace glimmer
