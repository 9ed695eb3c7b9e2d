#pragma once

#include "platform/messages/MessageSink.h"

#include <functional>

class QMessageBox;
class QString;
class QWidget;

namespace glimmer {

// A modal QMessageBox on the display. Needs a QApplication.
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const std::string& text, MessageIcon icon, const std::string& title) override;
    void setParent(QWidget* parent) { parent_ = parent; }

    // The least width at which a window manager shows the whole title.
    static int widthForTitle(const QString& title);
    // Gives a box with its title set that width at least.
    static void widenForTitle(QMessageBox& box);
    // Called with each box just before it shows; tests read and answer it there.
    void setBeforeShow(std::function<void(QMessageBox&)> hook) { hook_ = std::move(hook); }

private:
    QWidget* parent_;
    std::function<void(QMessageBox&)> hook_;
};

} // namespace glimmer
