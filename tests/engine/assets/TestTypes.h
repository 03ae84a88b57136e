/*
 * Supplies the content types, the fixture root and the base fixture that the assets tests share.
 * Each content type lists in a static Describe the fields and methods a file can reach by name,
 * and RegisterTestTypes enters the types in the registry of one world. After that, a load creates
 * components from the files, and probes and switchboards append lines to the Journal service of
 * that world. AssetsTest ties this together by owning a harness, registering the types before the
 * test body and exposing the journal.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Harness.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

// Content types of the assets tests, registered per test world by RegisterTestTypes.
namespace assets_test {

// The two literals are joined at compile time, so the build must define UPRIGHT_SOURCE_DIR as a
// string literal.
inline const char* FixtureRoot() {
    return UPRIGHT_SOURCE_DIR "/tests/fixtures/assets";
}

enum class Mood : int32_t { Calm = 0, Angry = 1, Sleepy = 2 };
// Not entered in RegisterTestTypes, unlike Mood, so AllKinds also covers an enum without a name
// table.
enum class Plain : uint8_t { First, Second };

// What the probes saw, in the order they saw it.
struct Journal : engine::WorldService {
    explicit Journal(engine::World&) {}
    std::vector<std::string> entries;
};

// A plain record held by value, alone or in a list, inside components and data assets. An ID left
// out of a file stays -1, which tells it from a 0 that was read.
struct LevelEntry {
    int32_t ID = -1;
    std::string Name;
    engine::AssetReference Map;
    static void Describe(engine::TypeBuilder<LevelEntry>& t) {
        t.Field("ID", &LevelEntry::ID);
        t.Field("Name", &LevelEntry::Name);
        t.Field("Map", &LevelEntry::Map);
    }
};

class Channel : public engine::DataAsset {
  public:
    std::string label;
    static void Describe(engine::TypeBuilder<Channel>& t) { t.Field("label", &Channel::label); }
};

class Catalogue : public engine::DataAsset {
  public:
    std::vector<LevelEntry> levels;
    std::shared_ptr<Channel> channel;
    std::shared_ptr<Catalogue> next;
    static void Describe(engine::TypeBuilder<Catalogue>& t) {
        t.Field("levels", &Catalogue::levels);
        t.Field("channel", &Catalogue::channel);
        t.Field("next", &Catalogue::next);
    }
};

// Notes its creation in the journal, with what its references read at that moment.
class Probe : public engine::Component {
  public:
    // The strings are the keys content files use, so renaming one means changing the fixtures too.
    static void Describe(engine::TypeBuilder<Probe>& t) {
        t.Field("_label", &Probe::_label);
        t.Field("_peer", &Probe::_peer);
        t.Field("_target", &Probe::_target);
    }
    const std::string& Label() const { return _label; }
    Probe* Peer() const { return _peer.Get(); }
    engine::SceneObject* Target() const { return _target.Get(); }

  protected:
    // References must be bound before this runs, or the entry would lack them. A probe labelled
    // block with a target named Top and no peer notes "create:block target=Top"; tests compare
    // these strings exactly.
    void OnCreate() override {
        std::string entry = "create:" + _label;
        if (_peer)
            entry += " peer=" + _peer->_label;
        if (_target)
            entry += " target=" + _target->Name();
        GetWorld().Service<Journal>().entries.push_back(entry);
    }
    void OnDestroy() override { GetWorld().Service<Journal>().entries.push_back("destroy:" + _label); }

  private:
    std::string _label;
    engine::Handle<Probe> _peer;
    engine::Handle<engine::SceneObject> _target;
};

// Stands for a scope: others rely on it from their own creation step, so a scene creates it first.
class FirstProbe : public Probe {
  public:
    // A scene that creates another component before this one still loads, but logs a warning.
    static constexpr bool kCreatedFirstInScene = true;
    // Being a Probe in C++ is not enough: Inherit is what makes the fields of Probe known under
    // this type too.
    static void Describe(engine::TypeBuilder<FirstProbe>& t) { t.Inherit<Probe>(); }
};

// One field of every kind a content file can set.
class AllKinds : public engine::Component {
  public:
    // A new kind of field needs a member below, a line here, a value in the all_kinds scene and a
    // check in ReadsEveryKindOfValue.
    static void Describe(engine::TypeBuilder<AllKinds>& t) {
        t.Field("_flag", &AllKinds::_flag);
        t.Field("_count", &AllKinds::_count);
        t.Field("_big", &AllKinds::_big);
        t.Field("_speed", &AllKinds::_speed);
        t.Field("_precise", &AllKinds::_precise);
        t.Field("_label", &AllKinds::_label);
        t.Field("_moodByName", &AllKinds::_moodByName);
        t.Field("_moodByNumber", &AllKinds::_moodByNumber);
        t.Field("_plain", &AllKinds::_plain);
        t.Field("_v2", &AllKinds::_v2);
        t.Field("_v3", &AllKinds::_v3);
        t.Field("_colour", &AllKinds::_colour);
        t.Field("_turn", &AllKinds::_turn);
        t.Field("_curve", &AllKinds::_curve);
        t.Field("_numbers", &AllKinds::_numbers);
        t.Field("_words", &AllKinds::_words);
        t.Field("_flags", &AllKinds::_flags);
        t.Field("_points", &AllKinds::_points);
        t.Field("_entry", &AllKinds::_entry);
        t.Field("_levels", &AllKinds::_levels);
        t.Field("_other", &AllKinds::_other);
        t.Field("_probe", &AllKinds::_probe);
        t.Field("_probes", &AllKinds::_probes);
        t.Field("_none", &AllKinds::_none);
        t.Field("_channel", &AllKinds::_channel);
        t.Field("_catalogue", &AllKinds::_catalogue);
        t.Field("_screen", &AllKinds::_screen);
        t.Field("_plainKey", &AllKinds::_plainKey);
        t.Field("_untouched", &AllKinds::_untouched);
    }

    // Apart from _none and _untouched, the initialisers differ from the values the reading test
    // expects, so a field that was not read shows up.
    bool _flag = false;
    int32_t _count = 0;
    int64_t _big = 0;
    float _speed = 0.0f;
    double _precise = 0.0;
    std::string _label;
    Mood _moodByName = Mood::Calm;
    Mood _moodByNumber = Mood::Calm;
    Plain _plain = Plain::First;
    engine::Vec2 _v2{0.0f};
    engine::Vec3 _v3{0.0f};
    engine::Vec4 _colour{0.0f};
    engine::Quat _turn = engine::kIdentityRotation;
    engine::AnimationCurve _curve;
    std::vector<int> _numbers;
    std::vector<std::string> _words;
    std::vector<bool> _flags;
    std::vector<engine::Vec3> _points;
    LevelEntry _entry;
    std::vector<LevelEntry> _levels;
    engine::Handle<engine::SceneObject> _other;
    engine::Handle<Probe> _probe;
    std::vector<engine::Handle<Probe>> _probes;
    engine::Handle<Probe> _none;
    std::shared_ptr<Channel> _channel;
    std::shared_ptr<Catalogue> _catalogue;
    engine::AssetReference _screen;
    engine::AssetReference _plainKey;
    // Non-zero, so that a loader that cleared fields left out of the file would be noticed.
    int _untouched = 7;
};

class Needy : public engine::Component {
  public:
    // Required marks the field as one a file has to set; elsewhere here a field left out keeps its
    // initialiser.
    static void Describe(engine::TypeBuilder<Needy>& t) { t.Field("_needed", &Needy::_needed).Required(); }
    float _needed = 0.0f;
};

// A base that declares its own fields, and a derived type that takes them over.
class ScreenBase : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<ScreenBase>& t) { t.Field("IsMultiUI", &ScreenBase::IsMultiUI); }
    bool IsMultiUI = false;
};

class RewardScreen : public ScreenBase {
  public:
    static void Describe(engine::TypeBuilder<RewardScreen>& t) {
        t.Inherit<ScreenBase>();
        t.Field("_reward", &RewardScreen::_reward);
    }
    int _reward = 0;
};

// Callback lists that files wire to methods of their components; each method notes its call.
class Switchboard : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Switchboard>& t) {
        t.Field("_onPress", &Switchboard::_onPress);
        t.Field("_onNumber", &Switchboard::_onNumber);
        t.Method("Ring", &Switchboard::Ring);
        t.Method("Dial", &Switchboard::Dial);
        t.Method("Say", &Switchboard::Say);
        t.Method("Tune", &Switchboard::Tune);
        t.Method("Mute", &Switchboard::Mute);
    }
    void Ring() { Note("ring"); }
    void Dial(int32_t number) { Note("dial " + std::to_string(number)); }
    void Say(const std::string& words) { Note("say " + words); }
    // Three decimals give a fixed text, 0.5 becoming "tune 0.500". A very large level is cut to
    // fit, since snprintf writes at most 32 bytes, terminator included.
    void Tune(float level) {
        char text[32];
        std::snprintf(text, sizeof text, "tune %.3f", level);
        Note(text);
    }
    void Mute(bool on) { Note(on ? "mute on" : "mute off"); }

    engine::CallbackList _onPress;
    engine::CallbackListOf<int32_t> _onNumber;

  private:
    // The owner's name in front tells boards apart, so "Bell: ring" and "Front Door: ring" come
    // from different objects.
    void Note(const std::string& what) { GetWorld().Service<Journal>().entries.push_back(Owner().Name() + ": " + what); }
};

class BigSwitchboard : public Switchboard {
  public:
    static void Describe(engine::TypeBuilder<BigSwitchboard>& t) { t.Inherit<Switchboard>(); }
};

// Call it once per registry and before loading content: a name or type that is already registered
// is refused with an error.
inline void RegisterTestTypes(engine::TypeRegistry& registry) {
    registry.RegisterEnum<Mood>("Mood",
                                {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    registry.RegisterRecord<LevelEntry>("LevelEntry");
    registry.RegisterDataAsset<Channel>("Channel");
    registry.RegisterDataAsset<Catalogue>("Catalogue");
    registry.RegisterComponent<Probe>("Probe");
    registry.RegisterComponent<FirstProbe>("FirstProbe");
    registry.RegisterComponent<AllKinds>("AllKinds");
    registry.RegisterComponent<Needy>("Needy");
    registry.RegisterComponent<RewardScreen>("RewardScreen");
    registry.RegisterComponent<Switchboard>("Switchboard");
    registry.RegisterComponent<BigSwitchboard>("BigSwitchboard");
}

// A harness on the fixture content with the test types registered.
class AssetsTest : public ::testing::Test {
  protected:
    // h is declared last but is still constructed before this body runs, so derived fixtures can
    // load content in their own constructors.
    AssetsTest() { RegisterTestTypes(h.Registry()); }
    // Returned by reference, so tests can clear or extend the journal in place.
    std::vector<std::string>& JournalEntries() { return h.GetWorld().Service<Journal>().entries; }
    engine::Harness h{FixtureRoot()};
};

}  // namespace assets_test
