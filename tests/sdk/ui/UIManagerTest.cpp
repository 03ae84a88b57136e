/*
 * Tests the UI manager from loading its screen assets to showing, closing and caching the screens,
 * plus the callback rules of BaseUI on its own. Each manager test loads a scene from the fixture
 * content, which brings the manager with it, and then steps frames, because asset loads and
 * removals only finish as frames pass. Screens are requested by UITypeName, and the results are
 * read from the counters of the test screens, a journal of callbacks and the log. Some tests ask
 * before the first frame on purpose, to see the unloaded state.
 */
#include "sdk/ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "sdk/ui/RegisterUiTypes.h"
#include "tests/sdk/ui/TestScreens.h"

namespace {

using MorvaneSdk::UI::BaseUI;
using MorvaneSdk::UI::UIManager;
using MorvaneSdk::UI::UITypeName;

// Registers the component types before any scene is loaded, as the content names them. A test uses
// Launch when it needs the screens ready and harness.Load when the loading itself matters.
class UIManagerTest : public ::testing::Test {
  protected:
    UIManagerTest() {
        MorvaneSdk::UI::RegisterUiTypes(harness.Registry());
        RegisterTestScreens(harness.Registry());
    }

    // Loads a launch scene and lets every screen asset finish loading.
    UIManager& Launch(const std::string& key = "scenes/launch") {
        auto scene = harness.Load(key);
        EXPECT_TRUE(scene) << scene.Error();
        harness.StepFrames(2);
        return *UIManager::Instance();
    }
    // The object has to exist, since the result is dereferenced unchecked; a test for absence
    // calls FindObject directly.
    engine::SceneObject& Find(const std::string& name) { return *harness.GetWorld().FindObject(name); }
    template <class T = TestNormalScreen>
    T* Show(UITypeName id, BaseUI::Action open = {}, BaseUI::Action close = {}, bool autoShow = true) {
        // Null means either that the manager returned no screen or that the screen is of another
        // class than T.
        return dynamic_cast<T*>(
            UIManager::Instance()->TryShowUI(id, std::move(open), std::move(close), autoShow));
    }
    // An action that appends its name to the journal.
    BaseUI::Action Note(std::string name) {
        // The name is captured by value because the action can run long after Note has returned.
        return [this, name] { journal.push_back(name); };
    }

    // Declared before the harness, so it is constructed first and destroyed last and outlives
    // whatever the harness logs.
    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/ui"};
    std::vector<std::string> journal;
};

TEST_F(UIManagerTest, TheFlagRisesOnceEveryAssetHasFinishedLoading) {
    ASSERT_TRUE(harness.Load("scenes/launch"));
    UIManager& manager = *UIManager::Instance();
    EXPECT_EQ(manager.Owner().Name(), "MorvaneSdk.UI.UIManager");
    // The flag is held here across the frame, and the same object has to change; a replaced flag
    // would leave this one false.
    auto flag = manager.IsLoadAllUICompleted;
    EXPECT_FALSE(flag->IsCcompleted);
    harness.StepFrames(1);  // the loads complete in the first frame
    EXPECT_TRUE(flag->IsCcompleted);
    // Only the first of two entries with the same identifier was loaded.
    EXPECT_TRUE(harness.Cache().IsCached("screens/start"));
    // The first entry for an identifier wins, so StartUI resolves to StartScreen below.
    EXPECT_FALSE(harness.Cache().IsCached("screens/start_alt"));
    EXPECT_EQ(Show(UITypeName::StartUI)->Owner().Name(), "StartScreen");
}

TEST_F(UIManagerTest, AnEmptyListOrFailedLoadsStillRaiseTheFlag) {
    for (const char* key : {"scenes/empty", "scenes/faults"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(harness.Load(key));
        harness.StepFrames(1);
        EXPECT_TRUE(UIManager::Instance()->IsLoadAllUICompleted->IsCcompleted);
    }
}

// A screen shown from the action can be, whatever the order in which its frame's loads complete.
TEST_F(UIManagerTest, AnActionWaitingForTheScreensRunsAsTheLastOneLoadsThenAtOnce) {
    ASSERT_TRUE(harness.Load("scenes/launch"));
    UIManager& manager = *UIManager::Instance();
    BaseUI* shown = nullptr;
    manager.WhenAllUILoaded([&] {
        journal.push_back("loaded");
        shown = manager.TryShowUI(UITypeName::StartUI);
    });
    // Registering the action must not run it while loads are outstanding.
    EXPECT_TRUE(journal.empty());
    harness.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
    // The action itself asked for the screen, so StartUI was already usable when the action ran.
    EXPECT_NE(shown, nullptr);
    manager.WhenAllUILoaded(Note("again"));
    EXPECT_EQ(journal.back(), "again");
}

TEST_F(UIManagerTest, WithNoScreenToLoadAnActionRunsAtOnce) {
    ASSERT_TRUE(harness.Load("scenes/empty"));
    // No frame is stepped here: with nothing to wait for, the action runs inside the call.
    UIManager::Instance()->WhenAllUILoaded(Note("loaded"));
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
}

TEST_F(UIManagerTest, TheLoadingScreenComesFromTheLaunchSceneWithoutAnAsset) {
    Launch();
    auto* loading = Show<TestTopScreen>(UITypeName::Loading);
    ASSERT_NE(loading, nullptr);
    // The manager returns the object already in the scene and does not build a second one.
    EXPECT_EQ(loading, Find("LoadingScreen").GetComponent<TestTopScreen>());
    EXPECT_EQ(loading->shows, 1);
}

TEST_F(UIManagerTest, EachScreenIsMadeOnceUnderTheParentOfItsLayer) {
    Launch();
    const struct {
        UITypeName id;
        const char* parent;
    } cases[] = {
        {UITypeName::MainUI, "Normal"},
        {UITypeName::PopupNotify, "Popup"},
        {UITypeName::TransitionUI, "AlwaysTop"},
        {UITypeName::PopupRate, "UIContent"},  // a layer that is none of the three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        BaseUI* ui = UIManager::Instance()->TryShowUI(c.id, {}, {}, true);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->Owner().Parent(), &Find(c.parent));
        EXPECT_TRUE(ui->Owner().ActiveInHierarchy());
    }
    // This is the second show of MainUI after the loop, hence one creation but two shows.
    auto* main = Show(UITypeName::MainUI);
    EXPECT_EQ(main->creates, 1);
    EXPECT_EQ(main->shows, 2);
    EXPECT_EQ(Show<TestPopupScreen>(UITypeName::MainUI), nullptr);  // another class casts to none
}

TEST_F(UIManagerTest, ASingleScreenShownTwiceRunsEveryCallbackAndClosesOnce) {
    Launch();
    auto* first = Show(UITypeName::MainUI, Note("open 1"), Note("close 1"));
    auto* second = Show(UITypeName::MainUI, Note("open 2"), Note("close 2"));
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->shows, 2);
    // Callbacks add up while the screen stays open. The first show runs "open 1"; the second adds
    // "open 2" and then runs both, so "open 1" appears twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"open 1", "open 1", "open 2"}));

    journal.clear();
    first->OnCloseUI();
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"close 1", "close 2"}));
    // Closing drops both sets of callbacks, so a later show starts with none.
    EXPECT_FALSE(first->HasOpenCallback() || first->HasCloseCallback());

    first->OnCloseUI();  // closing a hidden screen hides it again and runs nothing
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(Show(UITypeName::MainUI), first);
}

TEST_F(UIManagerTest, MultiScreensShowSideBySideAndComeBackLastClosedFirst) {
    Launch();
    // Unlike MainUI, PopupNotify allows several instances, so a second request while the first is
    // open makes a new one.
    auto* a = Show<TestPopupScreen>(UITypeName::PopupNotify);
    auto* b = Show<TestPopupScreen>(UITypeName::PopupNotify);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Owner().Parent(), b->Owner().Parent());

    // The instance is back in the cache before the caller's close callback runs.
    TestPopupScreen* reopened = nullptr;
    // Reopening from inside the close callback gets a itself, which is only possible if a was
    // already returned by then.
    a->SetCallback({}, [&] { reopened = Show<TestPopupScreen>(UITypeName::PopupNotify); });
    a->OnCloseUI();
    EXPECT_EQ(reopened, a);
    // The reopening callback was dropped by the first close, so a now stays closed. It is cached
    // first and b second, so b comes out before a.
    a->OnCloseUI();
    b->OnCloseUI();
    EXPECT_EQ(Show<TestPopupScreen>(UITypeName::PopupNotify), b);
    EXPECT_EQ(Show<TestPopupScreen>(UITypeName::PopupNotify), a);
    // Both cached instances are in use again, so a third one has to be made.
    auto* c = Show<TestPopupScreen>(UITypeName::PopupNotify);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(UIManagerTest, WithoutAutoShowTheScreenGetsItsCallbacksButIsLeftAsItWas) {
    Launch();
    auto* win = Show(UITypeName::WinUI, Note("open"), Note("close"), false);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->Owner().ActiveSelf());  // the asset is saved inactive
    EXPECT_EQ(win->shows, 0);
    EXPECT_TRUE(win->HasOpenCallback() && win->HasCloseCallback());
    // Showing by hand does what autoShow would have done: it activates the screen and runs the
    // waiting open callback.
    win->OnUiShow();
    EXPECT_TRUE(win->Owner().ActiveSelf());
    EXPECT_EQ(win->creates, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"open"}));
}

TEST_F(UIManagerTest, WhatCannotBeShownYieldsNone) {
    Launch("scenes/faults");
    // Drops the errors logged while loading, so that the next count covers only the request for an
    // unlisted screen, which fails silently.
    log.Clear();
    EXPECT_EQ(UIManager::Instance()->TryShowUI(UITypeName::ChangeSkinUI), nullptr);  // not listed
    EXPECT_EQ(log.Entries().size(), 0u);

    const struct {
        UITypeName id;
        const char* error;
    } cases[] = {
        {UITypeName::LoseUI, "LoseUI cannot be shown: its asset 'screens/broken' failed to load"},
        {UITypeName::Tutorial, "the screen asset 'screens/bare' has no BaseUI component"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIManager::Instance()->TryShowUI(c.id), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    }
    // An instance made from the bare asset must not stay in the world; the frame lets its removal
    // finish.
    harness.StepFrames(1);
    EXPECT_EQ(harness.GetWorld().FindObject("NoScreenHere"), nullptr);
}

TEST_F(UIManagerTest, AScreenAskedForBeforeItsAssetLoadedYieldsNone) {
    ASSERT_TRUE(harness.Load("scenes/launch"));
    EXPECT_EQ(UIManager::Instance()->TryShowUI(UITypeName::MainUI), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "MainUI cannot be shown: its asset 'screens/main' has not loaded yet"));
    harness.StepFrames(1);
    // The early request does no lasting harm: the same screen can be shown once its asset has
    // loaded.
    EXPECT_NE(Show(UITypeName::MainUI), nullptr);
}

TEST_F(UIManagerTest, TheManagerAndItsScreensOutliveTheLaunchScene) {
    UIManager& manager = Launch();
    auto* main = Show(UITypeName::MainUI);
    ASSERT_TRUE(harness.Load("scenes/empty"));  // brings a second manager, which removes itself
    harness.StepFrames(1);
    EXPECT_EQ(UIManager::Instance(), &manager);
    EXPECT_EQ(harness.GetWorld().FindComponents<UIManager>().size(), 1u);
    // The same pointer comes back, so the screen survived the scene change and was not rebuilt.
    EXPECT_EQ(Show(UITypeName::MainUI), main);

    harness.GetWorld().Destroy(manager.Owner());
    // Destruction completes in this frame, and only then is the instance pointer cleared.
    harness.StepFrames(1);
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_FALSE(harness.Cache().IsCached("screens/main"));  // its asset handles were released
}

TEST_F(UIManagerTest, AScreenDestroyedBehindTheManagersBackIsMadeAgain) {
    Launch();
    auto* main = Show(UITypeName::MainUI);
    harness.GetWorld().Destroy(main->Owner());
    // After this frame main points to a destroyed component and must not be used.
    harness.StepFrames(1);
    auto* again = Show(UITypeName::MainUI);
    ASSERT_NE(again, nullptr);
    // The counter belongs to the new component, so 1 means that the replacement went through its
    // creation step once.
    EXPECT_EQ(again->creates, 1);
    EXPECT_TRUE(again->Owner().ActiveSelf());
}

TEST(BaseUI, CallbacksCombineAndNoneAddsNothing) {
    engine::World world;
    auto& screen = world.CreateObject("Screen").AddComponent<TestNormalScreen>();
    int opens = 0;
    // Empty actions are not stored, so the screen still reports no callbacks.
    screen.SetCallback({}, {});
    EXPECT_FALSE(screen.HasOpenCallback() || screen.HasCloseCallback());
    screen.SetCallback([&] { ++opens; }, {});
    // Adds to the first open action instead of replacing it: one show gives 1 + 10 = 11.
    screen.SetCallback([&] { opens += 10; }, [] {});
    screen.OnUiShow();
    EXPECT_EQ(opens, 11);
    screen.RemoveAllCallback();
    // With the callbacks removed, another show leaves the total at 11.
    screen.OnUiShow();
    EXPECT_EQ(opens, 11);
}

}  // namespace
