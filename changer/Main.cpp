#include "changer/Main.h"

#include "changer/FileExists.h"
#include "changer/PictureNames.h"
#include "changer/WindowColour.h"
#include "changer/desktop/BitmapPath.h"
#include "changer/frmPics.h"
#include "listfile/EntryReading.h"
#include "listfile/Text.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/TextFileReader.h"
#include "platform/files/UserFolders.h"
#include "platform/picture/PictureFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace glimmer {
namespace {

const std::string kTitle = "Glimmerfold";

// Counts and positions of the list are 16-bit signed numbers.
constexpr std::size_t kMostEntries = 32767;

// Counts what the user was shown: every message of the changer reports a failure.
class CountingSink : public MessageSink {
public:
    explicit CountingSink(MessageSink& inner) : inner_(inner) {}
    void show(const std::string& text, MessageIcon icon, const std::string& title) override {
        ++shown_;
        inner_.show(text, icon, title);
    }
    bool anyShown() const { return shown_ > 0; }

private:
    MessageSink& inner_;
    long shown_ = 0;
};

// A list saved under a picture's name (people do) is still a list: a file whose first bytes
// show no picture format but read as text. One that cannot be read is left to the picture
// load, which says why.
bool holdsAList(const std::string& path) {
    constexpr std::size_t kLook = 4096;
    std::string start;
    if (!silent([&] { start = readFileBytes(path, kLook, PastCap::Cuts); }) || start.empty())
        return false;
    const PictureBytes bytes(reinterpret_cast<const unsigned char*>(start.data()), start.size());
    return pictureFormat(bytes) == PictureFormat::None && looksLikeText(start);
}

std::string noPictureMessage(const std::string& listPath) {
    return "No picture of file list " + listPath +
           " was found.\r\nThe wallpaper was left as it was.";
}

} // namespace

Main::Main(MainParts parts) : parts_(std::move(parts)) {}

int Main::run(const std::string& commandLine) {
    CountingSink sink(parts_.sink);
    // Mirror's own handler knows no text of its own: 52 there is "Error 52 '...'" too.
    const FailureReporter showError = [&sink](const Failure& failure) {
        sink.show("Error " + std::to_string(failure.number()) + " '" + failure.description() + "'",
                  MessageIcon::Exclamation, kTitle);
    };
    const FailureReporter report = [&sink, &showError](const Failure& failure) {
        if (failure.number() == Failure::BadFileName) {
            sink.show("File Access Error - Please specify a text file to use in the command line",
                      MessageIcon::None, kTitle);
            return;
        }
        showError(failure);
    };
    const auto step = [&report](auto&& body) { return guarded(report, body); };

    std::vector<std::string> entries;
    std::string sBitmapPath;
    std::string chosenName;
    std::string letter;

    if (!FileExists(commandLine)) {
        if (!commandLine.empty())
            sink.show("File list " + commandLine + "\r\nnot found!", MessageIcon::Critical, kTitle);
        else
            sink.show("No file specified.  Read the Glimmerfold Readme to find out how to set "
                      "this program up.",
                      MessageIcon::Critical, "No file list given");
        return 1;
    }

    if (isPictureName(commandLine) && !holdsAList(commandLine)) {
        chosenName = std::string(trimSpaces(commandLine));
        sBitmapPath = parts_.pictureModeFolder + folderSeparator + "QuickOne.bmp";
        letter = "m";
        // Without its folder the bitmap cannot be written: one message, not a second one from
        // the save, and a wallpaper path that names nothing is not stored.
        if (!step([&] { makeFolders(parts_.pictureModeFolder); }))
            return 1;
    } else {
        TextFileReader list(parts_.listSizeCap);
        // Past the cap the list is not whole: that one message, and nothing changes.
        const FailureReporter listReport = [&report, &list](const Failure& failure) {
            if (!list.pastCap())
                report(failure);
        };
        const auto listStep = [&listReport](auto&& body) { return guarded(listReport, body); };
        const auto tooLong = [&] {
            sink.show("The list file " + commandLine + " is too long.", MessageIcon::Critical,
                      kTitle);
            return 1;
        };
        listStep([&] { list.open(commandLine); });
        listStep([&] { sBitmapPath = std::string(list.readLine()); });
        if (list.pastCap())
            return tooLong();
        // The system would write the bitmap at the path cut at the zero, and show it: nothing
        // is written or stored for a path no file can have.
        if (sBitmapPath.find('\0') != std::string::npos) {
            report(Failure::of(Failure::InvalidCall));
            return 1;
        }

        // Check pass, a line at a time: only the entries that pass are held, at most
        // kMostEntries; each further one takes the place of the last. Every loop must end: a
        // test that fails, or a line that cannot be read, ends it, so a list that cannot be
        // read gives one message per step and no lines.
        for (;;) {
            bool more = false;
            if (!listStep([&] { more = !list.atEnd(); }) || !more)
                break;
            std::string_view line;
            if (!listStep([&] { line = list.readLine(); }))
                break;
            std::string fileName;
            step([&] { fileName = readEntryForChanger(line).fileName; });
            if (!FileExists(fileName))
                continue;
            if (entries.size() < kMostEntries)
                step([&] { entries.emplace_back(line); });
            else
                entries.back() = line;
        }
        if (list.pastCap())
            return tooLong();
        list.close();
        const std::size_t count = entries.size();

        // Nothing to draw (a list that could not be read, or whose pictures are all missing,
        // as on a network drive not yet mounted at login): a blank bitmap would replace the
        // wallpaper the user has, so the run leaves both alone, and says so.
        if (count == 0) {
            sink.show(noPictureMessage(commandLine), MessageIcon::Critical, kTitle);
            return 1;
        }

        std::size_t index = 0;
        step([&] {
            parts_.random.seed(parts_.clockSeed());
            const double draw = parts_.random.next();
            index = static_cast<std::size_t>(std::floor(static_cast<double>(count) * draw));
            // A draw of exactly 1 from an injected source still stays inside the list.
            if (count > 0 && index >= count)
                index = count - 1;
        });
        step([&] {
            ChangerEntry drawn = readEntryForChanger(entries[index]);
            letter = std::move(drawn.letter);
            chosenName = std::move(drawn.fileName);
        });
    }

    {
        frmPics pics(sBitmapPath, showError, windowColour());
        if (letter == "m") {
            pics.Mirror(chosenName);
            letter = "t";
        } else {
            step([&] { pics.JustSave(chosenName); });
        }
    }

    const bool tiled = styleTiles(styleFromLetter(letter));
    // The desktop keeps the path beyond this run and this working folder.
    const std::string wallpaper = absoluteBitmapPath(sBitmapPath);
    step([&] { parts_.desktop.store(wallpaper, tiled); });
    step([&] { parts_.desktop.reload(wallpaper, tiled); });
    return sink.anyShown() ? 1 : 0;
}

} // namespace glimmer
