#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace glimmer {

// A connection to the X display that notices when the server goes away. Xlib's own answer
// to a lost connection is a text of its own and exit(); here the loss is only recorded, every
// later request does nothing, and the caller ends the step through the run's failure path.
class XConnection {
public:
    // nullptr when no display can be opened.
    static std::unique_ptr<XConnection> open();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* display() const { return display_; }
    bool lost() const { return lost_; }
    // Failure 57 once the connection is lost.
    void throwIfLost() const;

private:
    explicit XConnection(Display* display);
    static void noteLoss(Display*, void* connection);

    Display* display_;
    bool lost_ = false;
    int (*previousHandler_)(Display*) = nullptr;
};

} // namespace glimmer
