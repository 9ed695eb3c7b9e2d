// Stands in for the Plasma shell on a session bus: owns its name, answers evaluateScript and
// appends every script it receives to the file named on the command line, each followed by
// a NUL byte. Prints "ready" once the name is owned.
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

void onName(GDBusConnection*, const gchar*, gpointer) {
    std::printf("ready\n");
    std::fflush(stdout);
}

void onLost(GDBusConnection*, const gchar*, gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    recordFile = argv[1];
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return 1;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/PlasmaShell", node->interfaces[0], &vtable, nullptr,
                                      nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(bus, "org.kde.plasmashell", G_BUS_NAME_OWNER_FLAGS_NONE, onName,
                                 onLost, loop, nullptr);
    g_main_loop_run(loop);
    return 0;
}
