#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>

namespace glimmer {

struct VariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// A connection to the user's session bus for short synchronous calls. Every failure (no bus,
// no such service, a refused call) yields an empty result: a desktop that does not answer is
// not something the user is told about.
class DbusSession {
public:
    // Connects to the bus named by DBUS_SESSION_BUS_ADDRESS (or the default one).
    DbusSession();
    ~DbusSession();
    DbusSession(const DbusSession&) = delete;
    DbusSession& operator=(const DbusSession&) = delete;

    // Calls a method; args is a floating tuple (or nullptr) and is consumed. A reply of
    // another type than replyType (when given) counts as no reply: reading a value as a type
    // it does not have is a programming error to GLib.
    VariantPtr call(const char* service, const char* object, const char* interface,
                    const char* method, GVariant* args,
                    const GVariantType* replyType = nullptr) const;

    // Waits until some client owns the name on the bus, at most timeoutMs; false when it does
    // not appear in time or there is no bus. The wait runs a main loop of its own, woken by
    // the bus, not by polling.
    bool waitForName(const char* name, int timeoutMs) const;

private:
    GDBusConnection* bus_ = nullptr;
};

} // namespace glimmer
