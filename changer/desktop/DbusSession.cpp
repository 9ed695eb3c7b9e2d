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

} // namespace glimmer
