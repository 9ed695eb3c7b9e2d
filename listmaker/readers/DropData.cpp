/*
 * Turns what a drop carries into a list of local file paths. The URI list is split into lines, and
 * each line either yields a path or is passed over; only when no line yields one are Qt's own URLs
 * tried. The result is kept as an optional list, which both accessors check before they read it.
 */
#include "listmaker/readers/DropData.h"

#include "platform/failure/Failure.h"

#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace glimmer {
namespace {

const char* const uriListType = "text/uri-list";

// A file URI's path as bytes. QUrl would turn bytes that are not UTF-8 into replacement
// characters, so the escapes are undone here.
std::optional<std::string> localPathOf(QByteArray uri) {
    // Lines of a URI list end in CR LF and the caller splits at LF, so trimming also drops the CR.
    uri = uri.trimmed();
    if (uri.isEmpty() || uri.startsWith('#'))
        return std::nullopt;
    const QByteArray scheme = "file:";
    if (uri.left(scheme.size()).toLower() != scheme)
        return std::nullopt;
    QByteArray rest = uri.mid(scheme.size());
    // An empty host or "localhost" means this machine: "//localhost/a%20b" is cut at its slash to
    // "/a%20b".
    if (rest.startsWith("//")) {
        rest = rest.mid(2);
        const auto slash = rest.indexOf('/');
        if (slash < 0)
            return std::nullopt;
        const QByteArray host = rest.left(slash).toLower();
        if (!host.isEmpty() && host != "localhost")
            return std::nullopt;
        rest = rest.mid(slash);
    }
    if (!rest.startsWith('/'))
        return std::nullopt;
    // Cut before the escapes are undone, so that an escaped mark stays in the name: "/a%23b?x"
    // becomes "/a%23b", then "/a#b".
    for (const char cut : {'?', '#'}) {
        if (const auto at = rest.indexOf(cut); at >= 0)
            rest.truncate(at);
    }
    const QByteArray path = QByteArray::fromPercentEncoding(rest);
    if (path.contains('\0'))
        return std::nullopt;
    return path.toStdString();
}

} // namespace

DropData DropData::fromMime(const QMimeData& mime) {
    if (!mime.hasFormat(QString::fromLatin1(uriListType)))
        return withoutFiles();
    std::vector<std::string> files;
    const QByteArray list = mime.data(QString::fromLatin1(uriListType));
    for (const QByteArray& line : list.split('\n')) {
        if (auto path = localPathOf(line))
            files.push_back(std::move(*path));
    }
    if (files.empty()) {
        // Some senders set URLs that only QUrl can read back.
        for (const QUrl& url : mime.urls()) {
            if (url.isLocalFile())
                files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    if (files.empty())
        return withoutFiles();
    return ofFiles(std::move(files));
}

DropData DropData::ofFiles(std::vector<std::string> files) {
    DropData data;
    data.files_ = std::move(files);
    return data;
}

DropData DropData::withoutFiles() {
    return DropData();
}

const std::string& DropData::Files(std::size_t position) const {
    // Checked before the subtraction, as position 0 would wrap around.
    if (!files_ || position < 1 || position > files_->size())
        throw Failure::of(Failure::InvalidCall);
    return (*files_)[position - 1];
}

std::size_t DropData::fileCount() const {
    return files_ ? files_->size() : 0;
}

} // namespace glimmer
