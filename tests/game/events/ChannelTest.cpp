/*
 * Pins down the rules of the event channels that carry game state, numbers or no value to their
 * listeners. A listener is an owner and a method, and listeners are called in the order they were
 * added. The harder cases concern changes made from inside a handler: raising again, adding,
 * removing, or altering the raised variable. Recorders write each call into one shared journal, so
 * a test can compare the order across listeners as well as the calls themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/events/GameStateEvent.h"
#include "game/events/IntGameEvent.h"
#include "game/events/NoParamEvent.h"

namespace {

using Upright::GameState;
using Upright::GameStateEvent;
using StateListener = Upright::GameEventListener<GameState>;

struct Recorder {
    std::string name;
    std::vector<std::string>* journal;
    // Optional; runs after the journal entry is written, so entries caused by a nested raise
    // follow the entry that triggered it.
    std::function<void(GameState)> react;

    void OnState(GameState s) {
        journal->push_back(name + ":" + Upright::ToString(s));
        if (react)
            react(s);
    }
    // Has the same signature as OnState, so two listeners can share an owner and differ only in
    // their method.
    void OnOther(GameState s) { journal->push_back(name + ":other:" + Upright::ToString(s)); }
};

// Builds a new listener on each call. Removal works with such a fresh one because listeners are
// compared by owner and method, not as objects.
StateListener Listen(Recorder& r) {
    return StateListener::Of<&Recorder::OnState>(&r);
}

TEST(Channel, RaisingWithoutListenersDoesNothing) {
    GameStateEvent channel;
    channel.RaiseEvent(GameState::Play);
    Upright::NoParamEvent bare;
    bare.RaiseEvent();
}

TEST(Channel, DuplicatesAreCalledPerRegistrationAndRemovedTogether) {
    std::vector<std::string> j;
    GameStateEvent channel;
    Recorder a{"a", &j, {}};
    channel.AddListener(Listen(a));
    channel.AddListener(Listen(a));
    channel.RaiseEvent(GameState::Ready);
    EXPECT_EQ(j, (std::vector<std::string>{"a:Ready", "a:Ready"}));

    channel.RemoveListener(Listen(a));  // a freshly built listener for the same owner and method
    channel.RaiseEvent(GameState::Start);
    EXPECT_EQ(j.size(), 2u);
    channel.RemoveListener(Listen(a));  // not registered: nothing happens
}

TEST(Channel, IdentityIsOwnerAndHandler) {
    std::vector<std::string> j;
    GameStateEvent channel;
    Recorder a{"a", &j, {}}, b{"b", &j, {}};
    channel.AddListener(Listen(a));
    channel.AddListener(StateListener::Of<&Recorder::OnOther>(&a));
    channel.AddListener(Listen(b));
    channel.RemoveListener(Listen(a));
    channel.RaiseEvent(GameState::Win);
    EXPECT_EQ(j, (std::vector<std::string>{"a:other:Win", "b:Win"}));
}

TEST(Channel, NestedRaiseCompletesFirstAndOuterValueContinues) {
    // The screen flow changes the state from inside its Ready handler: later listeners see the nested
    // state first and the outer one after it.
    std::vector<std::string> j;
    GameStateEvent channel;
    Recorder first{"first", &j, {}}, second{"second", &j, {}};
    // Ready makes the first recorder raise Start, which runs through both listeners before the
    // second one gets Ready. The test for Ready ends the recursion, as the nested Start raises
    // nothing.
    first.react = [&](GameState s) {
        if (s == GameState::Ready)
            channel.RaiseEvent(GameState::Start);
    };
    channel.AddListener(Listen(first));
    channel.AddListener(Listen(second));
    channel.RaiseEvent(GameState::Ready);
    EXPECT_EQ(j, (std::vector<std::string>{"first:Ready", "first:Start", "second:Start", "second:Ready"}));
}

TEST(Channel, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> j;
    GameStateEvent channel;
    Recorder a{"a", &j, {}}, late{"late", &j, {}}, b{"b", &j, {}};
    // The late recorder is added and b removed while the raise is under way: b is still called
    // this time, and late is not.
    a.react = [&](GameState) {
        channel.AddListener(Listen(late));
        channel.RemoveListener(Listen(b));
    };
    channel.AddListener(Listen(a));
    channel.AddListener(Listen(b));
    channel.RaiseEvent(GameState::Play);
    EXPECT_EQ(j, (std::vector<std::string>{"a:Play", "b:Play"}));
    j.clear();
    // Without this the next raise would register the late recorder a second time.
    a.react = nullptr;
    channel.RaiseEvent(GameState::Lose);
    EXPECT_EQ(j, (std::vector<std::string>{"a:Lose", "late:Lose"}));
}

TEST(Channel, ValueIsCopiedSoHandlersCannotChangeWhatOthersReceive) {
    Upright::IntGameEvent coins;
    int total = 10;
    struct Changer {
        int* total;
        void On(int) { *total = 99; }
    } changer{&total};
    struct Reader {
        int seen = 0;
        void On(int v) { seen = v; }
    } reader;
    // The changer must be registered first, so that the variable is already 99 when the reader is
    // called.
    coins.AddListener(Upright::GameEventListener<int32_t>::Of<&Changer::On>(&changer));
    coins.AddListener(Upright::GameEventListener<int32_t>::Of<&Reader::On>(&reader));
    // The raised argument refers to total itself. Were it passed on by reference, the reader would
    // see 99; the copy taken at the raise keeps 10.
    const int& byReference = total;
    coins.RaiseEvent(byReference);
    EXPECT_EQ(reader.seen, 10);
}

class ListeningComponent : public engine::Component {
  public:
    GameStateEvent* channel = nullptr;
    int calls = 0;
    void OnState(GameState) { ++calls; }
};

TEST(Channel, ListenerWhoseOwnerWasDestroyedIsNotCalled) {
    engine::World world;
    GameStateEvent channel;
    auto& o = world.CreateObject("screen");
    auto& listener = o.AddComponent<ListeningComponent>();
    channel.AddListener(StateListener::Of<&ListeningComponent::OnState>(&listener));
    channel.RaiseEvent(GameState::Ready);
    EXPECT_EQ(listener.calls, 1);
    world.DestroyImmediate(o);  // forgot to unregister: the channel must not call freed memory
    // Nothing is asserted, because the listener reference is dangling by now and its count can't
    // be read; the test passes if the raise leaves the dead owner alone.
    channel.RaiseEvent(GameState::Start);
}

TEST(Channel, NoPayloadChannelCallsItsListeners) {
    Upright::NoParamEvent channel;
    struct Counter {
        int n = 0;
        void On() { ++n; }
    } counter;
    channel.AddListener(Upright::GameEventListener<void>::Of<&Counter::On>(&counter));
    channel.RaiseEvent();
    channel.RaiseEvent();
    EXPECT_EQ(counter.n, 2);
}

}  // namespace
