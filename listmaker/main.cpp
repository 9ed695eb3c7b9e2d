#include "listmaker/frmGetFile.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/UserFolders.h"
#include "platform/messages/LibraryMessages.h"
#include "platform/messages/QtLibraryMessages.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    glimmer::routeGlibMessages();
    glimmer::routeQtMessages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glimmerlist"));
    const std::string programFolder = glimmer::userDataFolder();
    // The bitmap path starts in this folder; a save into it reports its own failure.
    glimmer::silent([&] { glimmer::makeFolders(programFolder); });
    glimmer::frmGetFile::Setup setup;
    setup.programFolder = programFolder;
    glimmer::frmGetFile window(std::move(setup));
    window.show();
    return QApplication::exec();
}
