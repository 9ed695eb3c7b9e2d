#include "listmaker/DroppedFiles.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace glimmer {

std::optional<std::vector<std::string>> droppedFiles(const QMimeData& data) {
    if (!data.hasUrls())
        return std::nullopt;
    std::vector<std::string> files;
    for (const QUrl& url : data.urls()) {
        // A web address is no shell item; only local files count.
        if (!url.isLocalFile())
            continue;
        const QByteArray path = QFile::encodeName(url.toLocalFile());
        files.emplace_back(path.constData(), std::size_t(path.size()));
    }
    if (files.empty())
        return std::nullopt;
    return files;
}

} // namespace glimmer
