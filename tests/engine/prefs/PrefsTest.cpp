/*
 * Checks that the static Prefs calls reach the installed store, fall back to memory when there is
 * none, and let go of a store that is destroyed. The installed store is shared by the whole
 * process, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MemoryLogSink.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"

namespace {

using engine::LogLevel;
using engine::Prefs;
using engine::SettingsStore;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Prefs::Install(nullptr);
    }
    void TearDown() override {
        Prefs::Install(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
    engine::MemoryLogSink _log;
};

TEST_F(PrefsTest, CallsReachTheInstalledStore) {
    SettingsStore store;
    Prefs::Install(&store);

    EXPECT_TRUE(Prefs::SetInt("A", 3));
    EXPECT_EQ(store.GetInt("A"), 3);
    EXPECT_EQ(Prefs::GetInt("A"), 3);
    EXPECT_EQ(Prefs::GetInt("B", 8), 8);
    EXPECT_TRUE(Prefs::HasKey("A"));
    EXPECT_TRUE(Prefs::DeleteKey("A"));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0u);
}

TEST_F(PrefsTest, WithoutAStoreValuesLiveInMemoryAndThatIsSaidOnce) {
    Prefs::SetInt("A", 1);
    EXPECT_EQ(Prefs::GetInt("A"), 1);
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("A"));

    // Four calls ran without a store, but only one warning may come of them.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "will not persist"));
}

TEST_F(PrefsTest, ADestroyedStoreIsNoLongerUsed) {
    auto store = std::make_unique<SettingsStore>();
    Prefs::Install(store.get());
    // The store goes away without being uninstalled first. Installed() must turn null by itself,
    // or the GetInt below would use a dangling pointer.
    store.reset();

    EXPECT_EQ(Prefs::Installed(), nullptr);
    EXPECT_EQ(Prefs::GetInt("A", 2), 2);
}

}  // namespace
