/*
 * Builds the help as one string: fixed lines broken by hand, and two word lists wrapped at run
 * time because their length follows their tables.
 */
#include "changer/ProgramHelp.h"

#include "changer/PictureNames.h"
#include "changer/desktop/DesktopChooser.h"

namespace glimmer {
namespace {

// `text` followed by the words, joined by ", " and ended by `tail`, broken into lines of at
// most 88 characters.
std::string wrapped(std::string text, const auto& words, std::string_view tail) {
    constexpr std::size_t width = 88;
    // Starts at 0, so the introductory text counts towards the first line's width; it must hold no
    // line break itself.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word(words[i]);
        // The comma or tail joins the word before measuring, so it counts towards the width and
        // never starts a line alone.
        word += i + 1 < words.size() ? std::string_view(",") : tail;
        // The 1 is the joining space: after 80 characters a 7-character word still fits (88),
        // while one of 8 moves to the next line.
        if (text.size() - lineStart + 1 + word.size() > width) {
            text += '\n';
            lineStart = text.size();
        } else {
            text += ' ';
        }
        text += word;
    }
    return text + '\n';
}

} // namespace

std::string glimmerfoldHelp() {
    return "Usage: glimmerfold LIST\n"
           "       glimmerfold PICTURE\n"
           "\n"
           "Draws one entry of the list file LIST at random, renders its picture into the bitmap\n"
           "named on the list's first line and makes that bitmap the desktop wallpaper.\n" +
           wrapped("A PICTURE, a path ending in", kPictureExtensions, " (any case),") +
           "becomes the wallpaper as a mirror-tiled block; a text file of such a name is read\n"
           "as a list.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "GLIMMER_MESSAGES=stderr writes messages to standard error instead of message boxes;\n" +
           wrapped("GLIMMERFOLD_DESKTOP names the desktop to set:", desktopNames(), ".") +
           "Exit status: 0 when the run showed no message, 1 when it showed any.\n"
           "See glimmerfold(1).\n";
}

} // namespace glimmer
