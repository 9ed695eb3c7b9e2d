/*
 * Backs DisplayTimer with a QTimer whose timeout calls the current handler, if one is set.
 */
#include "listmaker/display/QtDisplayTimer.h"

namespace glimmer {

QtDisplayTimer::QtDisplayTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_)
            handler_();
    });
}

void QtDisplayTimer::setInterval(int milliseconds) {
    timer_.setInterval(milliseconds);
}

void QtDisplayTimer::setEnabled(bool enabled) {
    // start() on a running timer begins its interval anew.
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

} // namespace glimmer
