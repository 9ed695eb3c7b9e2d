#include "platform/files/TextFileReader.h"

#include "listfile/Text.h"
#include "platform/failure/FileErrors.h"

namespace glimmer {

std::string readWholeFile(const std::string& path, std::size_t sizeCap) {
    checkFileName(path);
    return readFileBytes(path, sizeCap);
}

void TextFileReader::open(const std::string& path) {
    close();
    std::string bytes = readWholeFile(path, kListSizeCap);
    // Editors that save UTF-8 put the mark first; it would end up in the bitmap's path.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(bytes).starts_with(byteOrderMark))
        bytes_ = std::move(bytes.erase(0, byteOrderMark.size()));
    else
        bytes_ = platformText(std::move(bytes));
    pos_ = 0;
    open_ = true;
}

bool TextFileReader::atEnd() const {
    if (!open_)
        throw Failure::of(Failure::BadFileName);
    return pos_ >= bytes_.size();
}

std::string_view TextFileReader::readLine() {
    if (!open_)
        throw Failure::of(Failure::BadFileName);
    std::string_view line;
    if (!nextLine(bytes_, pos_, line))
        throw Failure::of(Failure::PastEnd);
    return line;
}

void TextFileReader::close() {
    open_ = false;
    bytes_.clear();
    bytes_.shrink_to_fit();
    pos_ = 0;
}

} // namespace glimmer
