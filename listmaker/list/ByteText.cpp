#include "listmaker/list/ByteText.h"

#include <QFile>

namespace glimmer {

// Keeps the bytes beside their decoded text, so bytesFor can return them exactly, even when an
// edit was typed back to the same text.
void ByteText::set(std::string bytes) {
    bytes_ = std::move(bytes);
    shown_ = QFile::decodeName(QByteArray(bytes_.data(), qsizetype(bytes_.size())));
}

std::string ByteText::bytesFor(const QString& now) const {
    if (now == shown_)
        return bytes_;
    const QByteArray encoded = QFile::encodeName(now);
    return {encoded.constData(), std::size_t(encoded.size())};
}

} // namespace glimmer
