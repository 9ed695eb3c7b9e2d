/*
 * Answers drags and drops itself instead of passing them to QListView, which would offer them to
 * the model. Entering and moving share answerDrag, which requires URLs and a copy or link action.
 * A drop settles the action again and then emits Drop with the paths read from it.
 */
#include "listmaker/browse/DropListView.h"

#include "platform/failure/FailurePolicy.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace glimmer {
namespace {

// Copy or link, never move.
bool takeAsReadOnly(QDropEvent* event) {
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        return true;
    }
    if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
        return true;
    }
    return false;
}

// QDragEnterEvent derives from QDragMoveEvent, so one function serves both. The action is changed
// last, after the URLs are known to be there.
void answerDrag(QDragMoveEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (mime && mime->hasUrls() && takeAsReadOnly(event))
        event->accept();
    else
        event->ignore();
}

} // namespace

DropListView::DropListView(QWidget* parent) : QListView(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // The drop goes to the list as a whole, so no row is marked as its target.
    setDropIndicatorShown(false);
}

void DropListView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void DropListView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void DropListView::dropEvent(QDropEvent* event) {
    if (!takeAsReadOnly(event)) {
        event->ignore();
        return;
    }
    // Accepted before the handlers run, so the answer to the sender doesn't depend on them. The
    // paths are copied into DropData, as the MIME data belongs to the drag.
    event->accept();
    silent([&] {
        const QMimeData* mime = event->mimeData();
        emit Drop(mime ? DropData::fromMime(*mime) : DropData::withoutFiles());
    });
}

} // namespace glimmer
