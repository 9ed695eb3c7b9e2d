#pragma once

#include <QString>

#include <string>

namespace glimmer {

// Bytes shown in a text box. The box holds a QString, which cannot carry bytes that are not
// UTF-8; while the user leaves the text as it was shown, the bytes themselves come back.
class ByteText {
public:
    void set(std::string bytes);
    const QString& shown() const { return shown_; }
    // The bytes for what the box holds now: the ones set when it still shows them, else the
    // box's text encoded as a path is.
    std::string bytesFor(const QString& now) const;

private:
    std::string bytes_;
    QString shown_;
};

} // namespace glimmer
