#include "listmaker/display/ThumbnailCache.h"

#include <QMetaObject>

#include <sys/stat.h>

namespace glimmer {
namespace {

// About 100 kB each: a few megabytes at most.
constexpr int kKept = 64;

} // namespace

ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent), made_(kKept) {
    // One picture at a time: a pointer moved over a long list asks for many.
    pool_.setMaxThreadCount(1);
}

ThumbnailCache::~ThumbnailCache() {
    pool_.clear();
    pool_.waitForDone();
}

QString ThumbnailCache::keyOf(const std::string& path, Style style, qreal ratio) {
    struct stat info {};
    const bool known = ::stat(path.c_str(), &info) == 0;
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(int(style))
        .arg(ratio)
        .arg(known ? qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec : -1)
        .arg(known ? qint64(info.st_size) : -1)
        .arg(QString::fromUtf8(QByteArray::fromStdString(path).toHex()));
}

std::optional<Thumbnail> ThumbnailCache::find(const std::string& path, Style style, qreal ratio) {
    const QString key = keyOf(path, style, ratio);
    if (const Thumbnail* thumbnail = made_.object(key))
        return *thumbnail;
    if (making_.contains(key))
        return std::nullopt;
    // What waits and has not started is no longer looked at.
    pool_.clear();
    making_.clear();
    making_.insert(key);
    pool_.start([this, key, path, style, ratio] {
        const Thumbnail thumbnail = Thumbnail::make(path, style, ratio);
        // Back on the cache's own thread. The cache waits for this task before it goes, and
        // a call queued for it is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, key, thumbnail] { store(key, thumbnail); }, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ThumbnailCache::store(const QString& key, const Thumbnail& thumbnail) {
    making_.remove(key);
    made_.insert(key, new Thumbnail(thumbnail), 1);
    emit ready(key);
}

} // namespace glimmer
