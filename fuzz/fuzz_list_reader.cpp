// The list file as both programs read it: its lines through TextFileReader from a real file,
// the list maker's trimming and adding under case-folded keys, then every line as the changer
// and the slideshow read an entry.
#include "fuzz/FuzzSetup.h"
#include "listfile/EntryReading.h"
#include "listfile/Text.h"
#include "listmaker/list/BackgroundList.h"
#include "platform/files/TextFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glimmer::TextFileReader file;
    file.open(glimmer::fuzz::writeInputFile(data, size));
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
