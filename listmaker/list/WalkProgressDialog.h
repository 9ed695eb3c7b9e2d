#pragma once

#include "listmaker/list/WalkRunner.h"

#include <QString>
#include <chrono>

class QWidget;

namespace glimmer {

// Walks on a thread of its own while the window goes on repainting. A walk that takes
// longer than a moment shows a dialog, modal to the window, with the folders and files
// read so far and a Cancel button.
class WalkProgressDialog : public WalkRunner {
public:
    explicit WalkProgressDialog(QWidget* parent,
                                std::chrono::milliseconds moment = std::chrono::milliseconds(400))
        : parent_(parent), moment_(moment) {}

    bool run(WalkProgress& progress, const std::function<void()>& walk) override;

    static QString labelText(long folders, long files);

private:
    QWidget* parent_;
    std::chrono::milliseconds moment_;
};

} // namespace glimmer
