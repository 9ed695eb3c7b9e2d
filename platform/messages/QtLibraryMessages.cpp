/*
 * Installs one of two handlers for Qt's messages, chosen when routeQtMessages runs, so a later
 * change of the variable has no effect until the next call.
 */
#include "platform/messages/QtLibraryMessages.h"

#include "platform/messages/LibraryMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace glimmer {
namespace {

void writeToStderr(const QtMsgType, const QMessageLogContext&, const QString& message) {
    const std::string line = "qt: " + message.toStdString() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Silence needs a handler that does nothing, since installing a null one restores Qt's default.
void drop(const QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void routeQtMessages() {
    qInstallMessageHandler(libraryMessagesWanted(std::getenv("GLIMMER_DEBUG")) ? writeToStderr
                                                                               : drop);
}

} // namespace glimmer
