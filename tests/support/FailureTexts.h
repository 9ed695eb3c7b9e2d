#pragma once

#include <map>
#include <string>

namespace glimmer::test {

// Every failure number and the text users see with it, written out here so that a misspelt
// text in the product fails the tests that compare against it.
inline const std::map<int, std::string>& failureTexts() {
    static const std::map<int, std::string> texts = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {57, "Device I/O error"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {481, "Invalid picture"},
    };
    return texts;
}

// The text of a known failure number; "" (and a test failure) for one not in the table.
std::string failureText(int number);

} // namespace glimmer::test
