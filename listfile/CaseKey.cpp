/*
 * Makes an entry's uniqueness key, going through Qt only for valid UTF-8 with non-ASCII bytes.
 */
#include "listfile/CaseKey.h"

#include "listfile/Text.h"

#include <QString>

namespace glimmer {

bool foldsAsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

std::string caseKey(std::string_view entry) {
    if (foldsAsAscii(entry))
        return foldAscii(entry);
    // Decoding invalid bytes would put replacement characters in the key, merging different
    // entries.
    if (!isUtf8(entry))
        return foldAscii(entry);
    return QString::fromUtf8(entry.data(), qsizetype(entry.size())).toCaseFolded().toStdString();
}

} // namespace glimmer
