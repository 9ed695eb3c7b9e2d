#pragma once

#include "listfile/Style.h"
#include "listmaker/display/Thumbnail.h"

#include <QCache>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <optional>
#include <string>

namespace glimmer {

// Thumbnails made on a worker thread and kept for the next look. The caller's thread never
// loads a picture: it asks, and hears `ready` once the thumbnail is there. A file changed
// since (its time or size) is made again.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailCache(QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // What the cache names a picture in a style at a device pixel ratio by: those, and the
    // file's time and size.
    static QString keyOf(const std::string& path, Style style, qreal ratio);

    // The thumbnail when made already; otherwise starts making it and gives nothing. Only the
    // latest asks wait their turn: older ones not yet started are dropped.
    std::optional<Thumbnail> find(const std::string& path, Style style, qreal ratio);

signals:
    void ready(const QString& key);

private:
    void store(const QString& key, const Thumbnail& thumbnail);

    QCache<QString, Thumbnail> made_;
    QSet<QString> making_;
    // Last: it is destroyed first, waiting for the picture it is making.
    QThreadPool pool_;
};

} // namespace glimmer
