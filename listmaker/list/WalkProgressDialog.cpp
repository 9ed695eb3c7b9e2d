/*
 * Runs the walk on a worker thread while the calling thread first just waits, then, if the walk is
 * slow, spins an event loop under a progress dialog. The threads meet in the atomics of the
 * progress record, the promise and the queued quit; the join before returning keeps the captured
 * locals alive for the worker.
 */
#include "listmaker/list/WalkProgressDialog.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <future>
#include <thread>

namespace glimmer {

QString WalkProgressDialog::labelText(long folders, long files) {
    return QStringLiteral("Adding the files of the folder tree...\nFolders: %1\nFiles: %2")
        .arg(folders)
        .arg(files);
}

bool WalkProgressDialog::run(WalkProgress& progress, const std::function<void()>& walk) {
    QEventLoop loop;
    std::promise<void> finished;
    auto done = finished.get_future();
    std::thread worker([&] {
        // The walk passes its own failures over; nothing may end the thread otherwise.
        try {
            walk();
        } catch (...) {
        }
        finished.set_value();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    if (done.wait_for(moment_) != std::future_status::ready) {
        QProgressDialog dialog(parent_);
        dialog.setObjectName(QStringLiteral("walkProgress"));
        dialog.setWindowTitle(QStringLiteral("Glimmerlist"));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setCancelButtonText(QStringLiteral("Cancel"));
        // Nobody knows the size of the tree beforehand: a busy bar.
        dialog.setRange(0, 0);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        const auto update = [&] {
            dialog.setLabelText(labelText(progress.folders.load(), progress.files.load()));
        };
        update();
        // Cancel only raises the flag; the loop runs on until the walk notices it and returns.
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                         [&progress] { progress.cancelled = true; });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &dialog, update);
        timer.start(100);
        dialog.show();
        // A walk that ended while the dialog was built needs no loop. If it ends after this check,
        // its queued quit waits until exec() delivers it.
        if (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            loop.exec();
    }
    worker.join();
    return !progress.cancelled;
}

} // namespace glimmer
