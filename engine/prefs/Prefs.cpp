/*
 * Forwards each static settings call to the installed store or, with none installed, to a
 * process-wide in-memory one; Current() chooses on every call, so no caller has to check for null.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

namespace engine {
namespace {

SettingsStore* g_installed = nullptr;
bool g_standInAnnounced = false;

// Built on first use and kept until exit, so values set here are found again if an installed store
// is later removed.
SettingsStore& StandIn() {
    static SettingsStore store;
    return store;
}

}  // namespace

void Prefs::Install(SettingsStore* store) {
    g_installed = store;
    g_standInAnnounced = false;
}

SettingsStore* Prefs::Installed() {
    return g_installed;
}

// Destroying a store other than the installed one must not cut off the one in use.
void Prefs::Forget(const SettingsStore* store) {
    if (g_installed == store)
        Install(nullptr);
}

SettingsStore& Prefs::Current() {
    if (g_installed)
        return *g_installed;
    if (!g_standInAnnounced) {
        g_standInAnnounced = true;
        Log::Warning(
            "Settings: no settings store installed; settings are kept in memory and will not persist");
    }
    return StandIn();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
bool Prefs::SetInt(std::string_view key, int value) {
    return Current().SetInt(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
bool Prefs::DeleteKey(std::string_view key) {
    return Current().DeleteKey(key);
}
bool Prefs::DeleteAll() {
    return Current().DeleteAll();
}

}  // namespace engine
