// Stands in for a settings service that answers with values of unexpected types: every
// GetAllProperties reply is a plain string. SetProperty calls are appended to the file named
// on the command line, one property name a line. Prints "ready" once the name is owned.
#include <gio/gio.h>

#include <cstdio>
#include <cstring>

namespace {

// GDBus checks each incoming call against this description before onCall runs, and refuses other
// methods or argument types. It checks replies too, so GetAllProperties has to declare a plain
// string here for the odd answer to go out.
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
        // An array holding just the terminator becomes an empty string list.
        const gchar* none[] = {nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
    } else {
        // SetProperty is the one method left. The null arguments skip the first string and the
        // value; the & makes property point into parameters, so it is used before the reply gives
        // up the invocation.
        const gchar* property = nullptr;
        g_variant_get(parameters, "(&s&sv)", nullptr, &property, nullptr);
        // Closing the file on each call puts the line in it before the caller gets its reply. If
        // the file cannot be opened, the call still succeeds.
        if (FILE* f = std::fopen(recordFile, "a")) {
            std::fprintf(f, "%s\n", property);
            std::fclose(f);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

void onName(GDBusConnection*, const gchar*, gpointer) {
    std::printf("ready\n");
    // Output to a pipe is buffered, so without the flush a waiting parent would not see the line
    // while the loop runs.
    std::fflush(stdout);
}

// Also runs when the name could not be had at all; main then returns 0 without having printed
// "ready".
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
    // The object is registered before the name is requested, so a client that sees the name can
    // call at once.
    g_dbus_connection_register_object(bus, "/org/xfce/Xfconf", node->interfaces[0], &vtable,
                                      nullptr, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(bus, "org.xfce.Xfconf", G_BUS_NAME_OWNER_FLAGS_NONE, onName,
                                 onLost, loop, nullptr);
    g_main_loop_run(loop);
    return 0;
}
