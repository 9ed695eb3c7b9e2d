#pragma once

#include "listmaker/readers/DropData.h"

#include <QListView>

namespace glimmer {

// A list view that takes files dropped from the desktop and hands them on as DropData. The
// dropped files are only read: a move offered by the sender is answered as a copy, so the
// sender never deletes what was dropped here.
class DropListView : public QListView {
    Q_OBJECT
public:
    explicit DropListView(QWidget* parent = nullptr);

signals:
    void Drop(const glimmer::DropData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace glimmer
