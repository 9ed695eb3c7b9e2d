// Stands in for the Plasma shell on a session bus: owns its name, answers evaluateScript and
// appends every script it receives to the file named first on the command line, each
// followed by a NUL byte. Given the stand-in scripting API and a state file as well, it runs
// each script there (node plasma-api.js --state STATE SCRIPT) and answers with what the
// script printed. Prints "ready" once the name is owned.
#include "FakeService.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const introspection = "<node><interface name='org.kde.PlasmaShell'>"
                                  "<method name='evaluateScript'>"
                                  "<arg type='s' name='script' direction='in'/>"
                                  "<arg type='s' direction='out'/>"
                                  "</method></interface></node>";

const char* recordFile = nullptr;
const char* scriptingApi = nullptr;
const char* stateFile = nullptr;

std::string evaluate(const gchar* script) {
    if (!scriptingApi)
        return {};
    const std::string scriptFile = std::string(recordFile) + ".js";
    if (!g_file_set_contents(scriptFile.c_str(), script, -1, nullptr))
        return {};
    const gchar* argv[] = {"node", scriptingApi, "--state", stateFile, scriptFile.c_str(), nullptr};
    gchar* out = nullptr;
    std::string printed;
    if (g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                     nullptr, &out, nullptr, nullptr, nullptr) &&
        out)
        printed = out;
    g_free(out);
    return printed;
}

void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    const gchar* script = nullptr;
    g_variant_get(parameters, "(&s)", &script);
    if (FILE* f = std::fopen(recordFile, "ab")) {
        std::fwrite(script, 1, std::strlen(script) + 1, f);
        std::fclose(f);
    }
    const std::string printed = evaluate(script);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", printed.c_str()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4)
        return 2;
    recordFile = argv[1];
    if (argc == 4) {
        scriptingApi = argv[2];
        stateFile = argv[3];
    }
    return glimmer::test::serveOnSessionBus("org.kde.plasmashell", "/PlasmaShell", introspection,
                                            onCall);
}
