#include "changer/desktop/XConnection.h"

#include "platform/failure/Failure.h"

namespace glimmer {

namespace {

// Xlib calls this first on a lost connection; the default prints its own text. Ours says
// nothing: the connection's exit handler records the loss and the run reports it.
int quietIoError(Display*) {
    return 0;
}

} // namespace

std::unique_ptr<XConnection> XConnection::open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::XConnection(Display* display) : display_(display) {
    previousHandler_ = XSetIOErrorHandler(&quietIoError);
    // Instead of exit(): once it returns, Xlib treats the connection as dead and every
    // request on it returns at once.
    XSetIOErrorExitHandler(display_, &XConnection::noteLoss, this);
}

XConnection::~XConnection() {
    XCloseDisplay(display_);
    XSetIOErrorHandler(previousHandler_);
}

void XConnection::noteLoss(Display*, void* connection) {
    static_cast<XConnection*>(connection)->lost_ = true;
}

void XConnection::throwIfLost() const {
    if (lost_)
        throw Failure::of(Failure::DeviceIO);
}

} // namespace glimmer
