#include "platform/files/TextFileReader.h"

#include "listfile/Text.h"
#include "platform/os/FileErrors.h"

namespace glimmer {

std::string readWholeFile(const std::string& path, std::size_t sizeCap) {
    os::checkFileName(path);
    return readFileBytes(path, sizeCap);
}

void TextFileReader::open(const std::string& path) {
    close();
    bytes_ = readWholeFile(path, kListSizeCap);
    // Editors that save UTF-8 may put a byte-order mark in front of line 1; it is no part of it.
    // Only such a file is UTF-8; any other is in the system's own text encoding.
    pos_ = 0;
    if (std::string_view(bytes_).starts_with(kUtf8ByteOrderMark))
        pos_ = kUtf8ByteOrderMark.size();
    else
        bytes_ = platformText(std::move(bytes_));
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
