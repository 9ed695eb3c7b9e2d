#pragma once

#include "changer/RandomSource.h"
#include "changer/desktop/Desktop.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/MessageSink.h"

#include <cstdint>
#include <functional>
#include <string>

namespace glimmer {

// What a run takes from outside, injected so that tests drive it.
struct MainParts {
    MessageSink& sink;
    RandomSource& random;
    std::function<std::uint64_t()> clockSeed;
    Desktop& desktop;
    // Where picture mode writes QuickOne.bmp; created when missing.
    std::string pictureModeFolder;
    // The longest list that is read; a longer one (or a source without end) is refused.
    std::size_t listSizeCap = kListSizeCap;
};

// The changer's whole run: check the command line, read and check the list (or take the one
// picture), draw an entry, render it and hand the bitmap to the desktop.
class Main {
public:
    explicit Main(MainParts parts);
    // The exit status: 0 when no message was shown, 1 when any was (each reports a failure).
    int run(const std::string& commandLine);

private:
    MainParts parts_;
};

} // namespace glimmer
