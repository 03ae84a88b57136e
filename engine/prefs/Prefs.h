#pragma once

#include <string_view>

namespace engine {

class SettingsStore;

// The settings store as game code reaches it: static calls on whichever store the application
// installed. With none installed the calls go to an in-memory store, which says once (per time it
// comes into use) that nothing it holds will persist. Main thread only.
class Prefs {
  public:
    // Routes the calls to `store` (not owned); nullptr returns to the in-memory stand-in. A store
    // being destroyed uninstalls itself.
    static void Install(SettingsStore* store);
    // The installed store, or nullptr while the in-memory stand-in serves.
    static SettingsStore* Installed();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

  private:
    friend class SettingsStore;
    static void Forget(const SettingsStore* store);
    static SettingsStore& Current();
};

}  // namespace engine
