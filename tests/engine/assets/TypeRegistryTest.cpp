/*
 * Checks the type registry by itself and then through the content that relies on it. The first
 * tests register types in bare worlds and look at refusals and at what can be found afterwards.
 * The FieldReading tests load fixture scenes and data assets with the shared test types, and
 * compare the fields that were set, the references that were resolved and the warnings logged for
 * keys no type describes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using engine::LogLevel;
using engine::MemoryLogSink;
using engine::TypeRegistry;
using engine::World;
using testing::HasSubstr;

TEST(TypeRegistry, RefusesASecondRegistrationOfANameOrOfAType) {
    World world;
    MemoryLogSink log;
    // Fetched from a bare World, so the registry starts without the types AssetsTest would
    // register; otherwise the first call would be refused.
    TypeRegistry& registry = world.Service<TypeRegistry>();
    EXPECT_TRUE(registry.RegisterComponent<Probe>("Probe"));
    // Three refusals follow: a name taken by another component, the same name for a data asset,
    // and a type that already has a name.
    EXPECT_FALSE(registry.RegisterComponent<Needy>("Probe"));
    EXPECT_FALSE(registry.RegisterDataAsset<Channel>("Probe"));
    EXPECT_FALSE(registry.RegisterComponent<Probe>("ProbeAgain"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Probe' is already registered"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "registered as 'Probe' cannot also be registered as 'ProbeAgain'"));
    // The first registration stands, and the refused ones cannot be found.
    ASSERT_NE(registry.FindComponent("Probe"), nullptr);
    EXPECT_EQ(registry.FindComponent("Probe")->type, typeid(Probe));
    EXPECT_EQ(registry.FindComponent("ProbeAgain"), nullptr);
    EXPECT_EQ(registry.FindDataAsset("Probe"), nullptr);
}

TEST(TypeRegistry, BelongsToOneWorld) {
    {
        // The inner scope destroys the first world before the second exists, so registrations kept
        // in static storage would show up as a failure below.
        World first;
        EXPECT_TRUE(first.Service<TypeRegistry>().RegisterComponent<Probe>("Probe"));
    }
    World second;
    EXPECT_EQ(second.Service<TypeRegistry>().FindComponent("Probe"), nullptr);
    EXPECT_TRUE(second.Service<TypeRegistry>().RegisterComponent<Probe>("Probe"));
}

class FieldReading : public AssetsTest {};

TEST_F(FieldReading, ReadsEveryKindOfValue) {
    ASSERT_TRUE(h.Load("scenes/all_kinds"));
    const AllKinds* k = h.GetWorld().FindObject("Holder")->GetComponent<AllKinds>();
    engine::SceneObject* other = h.GetWorld().FindObject("Other");
    ASSERT_TRUE(k && other);

    EXPECT_TRUE(k->_flag);
    EXPECT_EQ(k->_count, -42);
    // Beyond the 32-bit maximum of 2147483647, so a reader going through int32_t would fail here.
    EXPECT_EQ(k->_big, 9000000000LL);
    EXPECT_FLOAT_EQ(k->_speed, 2.5f);
    EXPECT_DOUBLE_EQ(k->_precise, 0.1);
    EXPECT_EQ(k->_label, "hello");
    EXPECT_EQ(k->_moodByName, Mood::Sleepy);
    EXPECT_EQ(k->_moodByNumber, Mood::Angry);
    EXPECT_EQ(k->_plain, Plain::Second);
    EXPECT_EQ(k->_v2, engine::Vec2(1, 2));
    EXPECT_EQ(k->_v3, engine::Vec3(1, 2, 3));
    EXPECT_EQ(k->_colour, engine::Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    const engine::Quat expected = engine::EulerToQuat({0, 90, 0});
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1 and not the components.
    EXPECT_NEAR(std::abs(glm::dot(k->_turn, expected)), 1.0f, 1e-6f);
    ASSERT_EQ(k->_curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(k->_curve.keys[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(k->_curve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(k->_numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(k->_words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(k->_flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k->_points, (std::vector<engine::Vec3>{{0, 0, 0}, {1, 1, 1}}));

    EXPECT_EQ(k->_entry.ID, 5);
    EXPECT_EQ(k->_entry.Name, "Five");
    EXPECT_EQ(k->_entry.Map.Key(), "prefabs/block");
    ASSERT_EQ(k->_levels.size(), 2u);
    EXPECT_EQ(k->_levels[0].Name, "Zero");
    EXPECT_TRUE(k->_levels[0].Map.Empty());
    EXPECT_EQ(k->_levels[1].Name, "");
    EXPECT_EQ(k->_levels[1].Map.Key(), "prefabs/tower");

    EXPECT_EQ(k->_other.Get(), other);
    EXPECT_EQ(k->_probe.Get(), other->GetComponent<Probe>());
    ASSERT_EQ(k->_probes.size(), 2u);
    EXPECT_EQ(k->_probes[0].Get(), other->GetComponent<Probe>());
    // An empty reference keeps its slot in the list, so the size stays 2.
    EXPECT_FALSE(k->_probes[1]);
    EXPECT_FALSE(k->_none);

    ASSERT_TRUE(k->_channel && k->_catalogue);
    EXPECT_EQ(k->_channel->label, "game state");
    EXPECT_EQ(k->_channel->Key(), "data/channel");
    EXPECT_EQ(k->_catalogue->channel, k->_channel) << "one instance per key, shared by every reader";
    EXPECT_EQ(k->_screen.Key(), "scenes/plain");
    EXPECT_EQ(k->_plainKey.Key(), "scenes/plain");
    EXPECT_EQ(k->_untouched, 7) << "a field the file leaves out keeps the value the class gives it";
}

TEST_F(FieldReading, DerivedTypesReadTheFieldsTheirBaseDescribes) {
    ASSERT_TRUE(h.Load("scenes/screens"));
    const RewardScreen* screen = h.GetWorld().FindObject("Win")->GetComponent<RewardScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsMultiUI);
    EXPECT_EQ(screen->_reward, 25);
}

TEST_F(FieldReading, DataAssetsReadRecordListsAndShareOneInstancePerKey) {
    auto catalogue = h.Cache().Load<Catalogue>("data/catalogue");
    ASSERT_TRUE(catalogue) << catalogue.Error();
    const auto& levels = catalogue.Value()->levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].ID, 1);
    EXPECT_EQ(levels[1].Name, "Second");
    EXPECT_EQ(levels[1].Map.Key(), "prefabs/tower");
    // Comparing the pointers shows that a second load hands back the same object, not an equal
    // copy.
    EXPECT_EQ(h.Cache().Load<Catalogue>("data/catalogue").Value(), catalogue.Value());
    EXPECT_EQ(h.Cache().Load<Channel>("data/channel").Value(), catalogue.Value()->channel);
}

TEST_F(FieldReading, UnknownKeysAndFieldsAreWarnedAboutAndSkipped) {
    // The sink must exist before the load to catch its messages.
    MemoryLogSink log;
    ASSERT_TRUE(h.Load("scenes/forgiving"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "scenes/forgiving.json: object 'Loose': unknown key \"colour\" ignored"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "component 'AllKinds': unknown field '_speedd' of AllKinds ignored"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The unknown field does not stop the component from being read: the known _count is still
    // set.
    EXPECT_EQ(h.GetWorld().FindObject("Loose")->GetComponent<AllKinds>()->_count, 3);
}

TEST_F(FieldReading, APrefabsWarningsAreToldOnceHoweverManyInstancesThereAre) {
    MemoryLogSink log;
    ASSERT_TRUE(h.Load("scenes/loose_twice"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    // The message names the prefab's file, not the scene that uses it.
    EXPECT_THAT(log.Entries()[0].message,
                HasSubstr("prefabs/loose.json: object 'Loose', component 'Probe': unknown field '_labl'"));
}

}  // namespace
