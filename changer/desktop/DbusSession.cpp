#include "changer/desktop/DbusSession.h"

namespace glimmer {

namespace {
// A desktop that takes longer than this is treated as absent rather than hanging the run.
constexpr int callTimeoutMs = 10000;
} // namespace

DbusSession::DbusSession() {
    GError* error = nullptr;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (error)
        g_error_free(error);
    if (bus_)
        g_dbus_connection_set_exit_on_close(bus_, FALSE);
}

DbusSession::~DbusSession() {
    if (bus_) {
        // Calls are synchronous, but a flush keeps the last one from being cut off.
        g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
}

VariantPtr DbusSession::call(const char* service, const char* object, const char* interface,
                             const char* method, GVariant* args,
                             const GVariantType* replyType) const {
    if (!bus_) {
        if (args)
            g_variant_unref(g_variant_ref_sink(args));
        return nullptr;
    }
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus_, service, object, interface, method, args, replyType,
                                    G_DBUS_CALL_FLAGS_NONE, callTimeoutMs, nullptr, &error);
    if (error)
        g_error_free(error);
    return VariantPtr(reply);
}

bool DbusSession::waitForName(const char* name, int timeoutMs) const {
    if (!bus_)
        return false;
    struct Wait {
        GMainLoop* loop;
        bool appeared = false;
    };
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    Wait wait{g_main_loop_new(context, FALSE)};
    // The watcher reports the name's current owner first, so a name already owned ends the
    // wait at once.
    const guint watch = g_bus_watch_name_on_connection(
        bus_, name, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
            auto* w = static_cast<Wait*>(data);
            w->appeared = true;
            g_main_loop_quit(w->loop);
        },
        nullptr, &wait, nullptr);
    GSource* timer = g_timeout_source_new(static_cast<guint>(timeoutMs));
    g_source_set_callback(
        timer,
        [](gpointer data) {
            g_main_loop_quit(static_cast<Wait*>(data)->loop);
            return G_SOURCE_REMOVE;
        },
        &wait, nullptr);
    g_source_attach(timer, context);
    g_main_loop_run(wait.loop);
    g_source_destroy(timer);
    g_source_unref(timer);
    g_bus_unwatch_name(watch);
    // Let the watcher's last callbacks run here, not in a context that no longer exists.
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_loop_unref(wait.loop);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return wait.appeared;
}

} // namespace glimmer
