#pragma once

#include <functional>

namespace glimmer {

// Timer1 of the display window. Injected, so tests fire its ticks themselves.
class DisplayTimer {
public:
    virtual ~DisplayTimer() = default;
    // Milliseconds; setting it restarts a running count.
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    // Enabling starts a full interval from now.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setTickHandler(std::function<void()> handler) = 0;
};

} // namespace glimmer
