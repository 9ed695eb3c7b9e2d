#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// A text file opened for line input. The whole file is read at open (lists are small next
// to memory, and one read is the fastest way through a long one); lines end at CR LF, LF or
// CR.
class TextFileReader {
public:
    TextFileReader() = default;
    // Opens for reading; throws Failure (52, 53, 75, 76, ...) and stays closed.
    void open(const std::string& path);
    bool isOpen() const { return open_; }
    // True when no line is left. Failure 52 when the file is not open.
    bool atEnd() const;
    // The next line without its line end. Failure 62 past the end, 52 when not open.
    std::string_view readLine();
    void close();

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

// The whole content of a file; the same failures as TextFileReader::open.
std::string readWholeFile(const std::string& path);

// The same without the check of the name: a picture's name may hold * or ?.
std::string readFileBytes(const std::string& path);

} // namespace glimmer
