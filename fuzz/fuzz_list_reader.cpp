// The list file as both programs read it: its lines through TextFileReader from a real file,
// the list maker's trimming and adding under case-folded keys, then every line as the changer
// and the slideshow read an entry.
#include "listfile/EntryReading.h"
#include "listfile/Text.h"
#include "listmaker/list/BackgroundList.h"
#include "platform/files/TextFileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// One file for the whole run, written again for each input, removed at the end.
struct ListFile {
    ListFile() {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-list-XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            std::abort();
        ::close(fd);
    }
    ~ListFile() { ::unlink(path.c_str()); }
    std::string path;
};

const std::string& listPath() {
    static const ListFile file;
    return file.path;
}

void writeList(std::string_view bytes) {
    std::FILE* file = std::fopen(listPath().c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeList(std::string_view(reinterpret_cast<const char*>(data), size));
    glimmer::TextFileReader file;
    file.open(listPath());
    if (file.atEnd())
        return 0;
    const std::string bitmapPath(file.readLine());
    glimmer::BackgroundList list;
    while (!file.atEnd()) {
        const std::string_view line = file.readLine();
        glimmer::readEntryForChanger(line);
        const auto entry = glimmer::trimSpaces(line);
        if (!entry.empty())
            list.add(std::string(entry));
    }
    file.close();
    for (std::size_t position = 1; position <= list.count(); ++position)
        glimmer::readEntryForSlideshow(list.item(position));
    // Every other entry leaves by position, then the rest by key.
    std::vector<std::size_t> positions;
    for (std::size_t position = list.count(); position > 0; position -= position > 1 ? 2 : 1)
        positions.push_back(position);
    list.removePositions(positions);
    while (list.count() > 0) {
        const std::string key = list.item(1);
        if (!list.remove(key))
            std::abort();
    }
    return 0;
}
