// Stands in for a settings service that answers with values of unexpected types: every
// GetAllProperties reply is a plain string. SetProperty calls are appended to the file named
// on the command line, one property name a line. Prints "ready" once the name is owned.
#include "FakeService.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const introspection = "<node><interface name='org.xfce.Xfconf'>"
                                  "<method name='GetAllProperties'>"
                                  "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
                                  "<arg type='s' direction='out'/>"
                                  "</method>"
                                  "<method name='ListChannels'>"
                                  "<arg type='as' direction='out'/>"
                                  "</method>"
                                  "<method name='SetProperty'>"
                                  "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
                                  "<arg type='v' direction='in'/>"
                                  "</method></interface></node>";

const char* recordFile = nullptr;

void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    if (std::strcmp(method, "GetAllProperties") == 0) {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", "odd"));
    } else if (std::strcmp(method, "ListChannels") == 0) {
        const gchar* none[] = {nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
    } else {
        const gchar* property = nullptr;
        g_variant_get(parameters, "(&s&sv)", nullptr, &property, nullptr);
        if (FILE* f = std::fopen(recordFile, "a")) {
            std::fprintf(f, "%s\n", property);
            std::fclose(f);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    recordFile = argv[1];
    return glimmer::test::serveOnSessionBus("org.xfce.Xfconf", "/org/xfce/Xfconf", introspection,
                                            onCall);
}
