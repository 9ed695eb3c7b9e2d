#pragma once

#include "platform/QtMessageSink.h"

#include <memory>

class QApplication;

namespace glimmer {

// Qt message boxes on the display, with the QApplication made only when the first message
// is shown: most runs show none, and starting the GUI costs more than the rest of the run.
class OnDemandQtMessageSink : public MessageSink {
public:
    // argc and argv must outlive the sink (QApplication keeps them).
    OnDemandQtMessageSink(int& argc, char** argv);
    ~OnDemandQtMessageSink() override;
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
    QtMessageSink boxes_;
};

} // namespace glimmer
