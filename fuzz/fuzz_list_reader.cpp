#include "listfile/EntryReading.h"
#include "listfile/ListReader.h"
#include "listfile/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const glimmer::ListForListMaker list =
        glimmer::readListForListMaker(bytes, [](std::string_view e) { return std::string(e); });
    for (const std::string& entry : list.entries) {
        glimmer::readEntryForChanger(entry);
        glimmer::readEntryForSlideshow(entry);
    }
    for (const std::string& line : glimmer::splitLines(bytes)) {
        glimmer::readEntryForChanger(line);
        glimmer::readEntryForSlideshow(line);
    }
    return 0;
}
