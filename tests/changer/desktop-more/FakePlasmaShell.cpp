// Stands in for the Plasma shell on a session bus: owns its name, answers evaluateScript and
// appends every script it receives to the file named on the command line, each followed by
// a NUL byte. Prints "ready" once the name is owned.
#include "FakeService.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const introspection = "<node><interface name='org.kde.PlasmaShell'>"
                                  "<method name='evaluateScript'>"
                                  "<arg type='s' name='script' direction='in'/>"
                                  "<arg type='s' direction='out'/>"
                                  "</method></interface></node>";

const char* recordFile = nullptr;

void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    const gchar* script = nullptr;
    g_variant_get(parameters, "(&s)", &script);
    if (FILE* f = std::fopen(recordFile, "ab")) {
        std::fwrite(script, 1, std::strlen(script) + 1, f);
        std::fclose(f);
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", ""));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    recordFile = argv[1];
    return glimmer::test::serveOnSessionBus("org.kde.plasmashell", "/PlasmaShell", introspection,
                                            onCall);
}
