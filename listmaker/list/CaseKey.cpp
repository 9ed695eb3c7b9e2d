/*
 * Folds entries so that names differing in letter case alone share a key; plain ASCII takes a
 * short path without a QString.
 */
#include "listmaker/list/CaseKey.h"

#include "listfile/Text.h"

#include <QString>

namespace glimmer {
namespace {

std::string asciiFold(std::string_view text) {
    std::string key(text);
    for (auto& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

} // namespace

bool foldsAsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

std::string caseKey(std::string_view entry) {
    if (foldsAsAscii(entry))
        return asciiFold(entry);
    // Decoding invalid bytes would put the same replacement character for different ones, and
    // distinct file names could then share a key.
    if (!isUtf8(entry))
        return asciiFold(entry);
    return QString::fromUtf8(entry.data(), qsizetype(entry.size())).toCaseFolded().toStdString();
}

} // namespace glimmer
