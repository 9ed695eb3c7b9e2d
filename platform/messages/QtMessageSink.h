#pragma once

#include "platform/messages/MessageSink.h"

class QWidget;

namespace glimmer {

// A modal QMessageBox on the display. Needs a QApplication.
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

} // namespace glimmer
