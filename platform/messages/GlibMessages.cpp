#include "platform/messages/LibraryMessages.h"

#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <mutex>
#include <string>

namespace glimmer {
namespace {

bool glibToStderr = false;

void writeLine(const std::string& line) {
    if (glibToStderr)
        std::fwrite(line.data(), 1, line.size(), stderr);
}

GLogWriterOutput writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    if (glibToStderr) {
        gchar* text = g_log_writer_format_fields(level, fields, count, FALSE);
        writeLine(std::string("glib: ") + text + "\n");
        g_free(text);
    }
    return G_LOG_WRITER_HANDLED;
}

void handler(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    writeLine(std::string("glib: ") + (domain ? domain : "") + ": " + (message ? message : "") +
              "\n");
}

} // namespace

void routeGlibMessages() {
    glibToStderr = libraryMessagesWanted(std::getenv("GLIMMER_DEBUG"));
    // GLib takes a writer once per process and aborts on a second one.
    static std::once_flag once;
    std::call_once(once, [] {
        g_log_set_writer_func(writer, nullptr, nullptr);
        g_log_set_default_handler(handler, nullptr);
    });
}

} // namespace glimmer
