/*
 * Implements the display timer on a QTimer, which repeats until disabled; the handler can be
 * replaced at any time.
 */
#pragma once

#include "listmaker/display/DisplayTimer.h"

#include <QTimer>

namespace glimmer {

class QtDisplayTimer : public DisplayTimer {
public:
    // Captures this in the connection; the QTimer member keeps the object from being copied.
    QtDisplayTimer();
    void setInterval(int milliseconds) override;
    int interval() const override { return timer_.interval(); }
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return timer_.isActive(); }
    void setTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    QTimer timer_;
    std::function<void()> handler_;
};

} // namespace glimmer
