#pragma once

// The common part of the stand-in bus services: owns `name` on the session bus, serves the
// one interface of `introspection` at `object`, prints "ready" once the name is owned and
// runs until the name is lost.
#include <gio/gio.h>

#include <cstdio>

namespace glimmer::test {

inline int serveOnSessionBus(const char* name, const char* object, const char* introspection,
                             GDBusInterfaceMethodCallFunc onCall) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return 1;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, object, node->interfaces[0], &vtable, nullptr, nullptr,
                                      nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(
        bus, name, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer) {
            std::printf("ready\n");
            std::fflush(stdout);
        },
        [](GDBusConnection*, const gchar*, gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
        },
        loop, nullptr);
    g_main_loop_run(loop);
    return 0;
}

} // namespace glimmer::test
