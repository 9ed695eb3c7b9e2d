#include "platform/messages/LibraryMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace glimmer {
namespace {

void writeToStderr(const QtMsgType, const QMessageLogContext&, const QString& message) {
    const std::string line = "qt: " + message.toStdString() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void drop(const QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

bool libraryMessagesWanted(const char* glimmerDebug) {
    return glimmerDebug && *glimmerDebug && std::strcmp(glimmerDebug, "0") != 0;
}

void routeLibraryMessages() {
    const bool wanted = libraryMessagesWanted(std::getenv("GLIMMER_DEBUG"));
    qInstallMessageHandler(wanted ? writeToStderr : drop);
    routeGlibMessages(wanted);
}

} // namespace glimmer
