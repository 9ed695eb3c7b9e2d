#include "platform/files/TextFileReader.h"

#include "listfile/Text.h"
#include "platform/files/FileByteSource.h"
#include "platform/os/FileErrors.h"

#include <cstring>

namespace glimmer {
namespace {

// Big enough that a long list costs few reads, small next to any memory.
constexpr std::size_t kPiece = std::size_t(128) << 10;

} // namespace

std::string readWholeFile(const std::string& path, std::size_t sizeCap) {
    os::checkFileName(path);
    return readFileBytes(path, sizeCap);
}

TextFileReader::TextFileReader(std::size_t sizeCap) : sizeCap_(sizeCap) {}

TextFileReader::~TextFileReader() = default;

void TextFileReader::open(const std::string& path) {
    close();
    pastCap_ = false;
    os::checkFileName(path);
    try {
        source_ = std::make_unique<FileByteSource>(path, sizeCap_);
    } catch (const Failure& failure) {
        // Where the whole file is read at open, a longer one fails there.
        pastCap_ = failure.number() == Failure::OutOfMemory;
        throw;
    }
    if (source_->regular() && source_->size() > sizeCap_) {
        source_.reset();
        pastCap_ = true;
        throw Failure::of(Failure::OutOfMemory);
    }
    buffer_.resize(kPiece);
    // Editors that save UTF-8 may put a byte-order mark in front of line 1; it is no part of it.
    while (end_ < kUtf8ByteOrderMark.size() && fill()) {
    }
    // Only such a file is UTF-8; any other is in the system's own text encoding.
    utf8_ = std::string_view(buffer_.data(), end_).starts_with(kUtf8ByteOrderMark);
    if (utf8_)
        pos_ = kUtf8ByteOrderMark.size();
}

void TextFileReader::checkOpen() const {
    if (!source_)
        throw Failure::of(Failure::BadFileName);
}

bool TextFileReader::fill() {
    if (sourceEnded_)
        return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    // Only a line longer than the piece makes the buffer grow.
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t got = source_->read(buffer_.data() + end_, buffer_.size() - end_);
    taken_ += got;
    if (taken_ > sizeCap_) {
        close();
        pastCap_ = true;
        throw Failure::of(Failure::OutOfMemory);
    }
    end_ += got;
    sourceEnded_ = got == 0;
    return got > 0;
}

bool TextFileReader::atEnd() {
    checkOpen();
    while (pos_ == end_ && fill()) {
    }
    return pos_ == end_;
}

std::string_view TextFileReader::readLine() {
    if (atEnd())
        throw Failure::of(Failure::PastEnd);
    // The whole line, and the byte after a CR (it may be the LF of a CR LF), must be held.
    for (;;) {
        const char* begin = buffer_.data() + pos_;
        const std::size_t left = end_ - pos_;
        const void* lf = std::memchr(begin, '\n', left);
        const void* cr = std::memchr(begin, '\r', lf ? static_cast<const char*>(lf) - begin : left);
        const bool whole = (lf && !cr) || (cr && static_cast<const char*>(cr) + 1 < begin + left);
        if (whole || !fill())
            break;
    }
    std::string_view line;
    nextLine(std::string_view(buffer_.data(), end_), pos_, line);
    if (utf8_)
        return line;
    converted_ = platformText(std::string(line));
    return converted_;
}

void TextFileReader::close() {
    source_.reset();
    buffer_.clear();
    buffer_.shrink_to_fit();
    pos_ = 0;
    end_ = 0;
    taken_ = 0;
    sourceEnded_ = false;
    utf8_ = false;
}

} // namespace glimmer
