#include "platform/messages/LibraryMessages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glib.h>
#include <string>

namespace glimmer {
namespace {

bool glibToStderr = false;

void writeLine(const std::string& line) {
    if (glibToStderr)
        std::fwrite(line.data(), 1, line.size(), stderr);
}

const char* domainOf(const GLogField* fields, gsize count) {
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].length < 0)
            return static_cast<const char*>(fields[i].value);
    }
    return nullptr;
}

GLogWriterOutput writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    // Debug messages only where G_MESSAGES_DEBUG asks for them, as GLib's own writer does.
    if (glibToStderr && !g_log_writer_default_would_drop(level, domainOf(fields, count))) {
        gchar* text = g_log_writer_format_fields(level, fields, count, FALSE);
        writeLine(std::string("glib: ") + text + "\n");
        g_free(text);
    }
    return G_LOG_WRITER_HANDLED;
}

void handler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (g_log_writer_default_would_drop(level, domain))
        return;
    writeLine(std::string("glib: ") + (domain ? domain : "") + ": " + (message ? message : "") +
              "\n");
}

} // namespace

void routeGlibMessages() {
    glibToStderr = libraryMessagesWanted(std::getenv("GLIMMER_DEBUG"));
    // GLib takes a writer once per process and aborts on a second one. Each of the changer's
    // modules has its own copy of this file, so the mark that one is set is GLib's own.
    static constexpr const char* mark = "glimmer-glib-messages-routed";
    if (g_quark_try_string(mark))
        return;
    g_quark_from_static_string(mark);
    g_log_set_writer_func(writer, nullptr, nullptr);
    g_log_set_default_handler(handler, nullptr);
}

} // namespace glimmer
