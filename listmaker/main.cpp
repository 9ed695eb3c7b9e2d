#include "listmaker/StartDisplay.h"
#include "listmaker/frmGetFile.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/UserFolders.h"
#include "platform/messages/LibraryMessages.h"
#include "platform/messages/ProgramInfo.h"
#include "platform/messages/QtLibraryMessages.h"
#include "platform/picture/LinkedPictureHelpers.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view help =
    "Usage: glimmerlist\n"
    "\n"
    "Opens the List Maker window: browse for pictures, add them to a background list with\n"
    "a style (Normal, Mirror Tiled, Tiled), preview them, run a slideshow, and load and\n"
    "save the list files that glimmerfold reads.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Qt's own options (such as -platform offscreen) are accepted. See glimmerlist(1).\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that they need no display.
    if (argc == 2) {
        if (const auto request = glimmer::infoRequest(argv[1]);
            request != glimmer::InfoRequest::None)
            return glimmer::printInfo(request, "glimmerlist", help);
    }
    const auto platform = glimmer::startPlatform(glimmer::processDisplaySurroundings(argc, argv));
    if (!platform) {
        std::fprintf(stderr, "%s\n", glimmer::noDisplayLine().c_str());
        return 1;
    }
    if (!platform->empty())
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    glimmer::routeGlibMessages();
    glimmer::routeQtMessages();
    // The loader's decoders that live outside its own library, all linked in.
    glimmer::usePictureHelpers(glimmer::linkedPictureHelpers());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glimmerlist"));
    QApplication::setApplicationVersion(QStringLiteral(GLIMMER_VERSION));
    // Wayland compositors find the name and the icon through the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("glimmerlist"));
    const std::string programFolder = glimmer::userDataFolder();
    // The bitmap path starts in this folder; a save into it reports its own failure.
    glimmer::silent([&] { glimmer::makeFolders(programFolder); });
    glimmer::frmGetFile::Setup setup;
    setup.programFolder = programFolder;
    glimmer::frmGetFile window(std::move(setup));
    window.show();
    return QApplication::exec();
}
