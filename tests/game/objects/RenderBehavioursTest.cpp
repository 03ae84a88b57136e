/*
 * Runs render-side components from one fixture scene and checks what they leave on materials,
 * animators, labels and the log. The fixture builds a harness, registers the game types and loads
 * the scene once per test, so each test starts from the authored values. Helpers look objects up
 * by name, and tests then call a component directly or step frames to let it update. Materials are
 * compared both by value and by address, because the address tells a shared asset from a
 * renderer's own instance. The memory log stands in for the console, so expected errors can be
 * counted and matched by text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/controller/LiquidController.h"
#include "game/objects/AnimationEvent.h"
#include "game/objects/ChangeMaterialParams.h"
#include "game/objects/FPSCounter.h"
#include "game/objects/RunAnimationController.h"

namespace {

using engine::Vec4;
using Upright::ChangeMaterialParams;

// tests/game/objects/fixtures/scenes/render_behaviours.json: a lamp whose material changer sets
// slot 1 (lamp: colour, _Glow 0.25, _Stripes 3) to a yellow glow with 7 stripes and slot 0 (wood)
// to _Glow 1; a twin lamp sharing both materials; changers with a bad slot and with no renderer; a
// door animator with its event relay and a switch; frame counters; a liquid.
class RenderBehaviours : public ::testing::Test {
  protected:
    // The types are registered before the load so that the loader can create the game's
    // components. The console switch is global, which is why the destructor turns it back on for
    // the tests that follow.
    RenderBehaviours() {
        engine::Log::SetConsoleEnabled(false);
        Upright::RegisterGameTypes(h.Registry());
        auto loaded = h.Load("scenes/render_behaviours");
        EXPECT_TRUE(loaded) << loaded.Error();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "every field is known";
    }
    ~RenderBehaviours() override { engine::Log::SetConsoleEnabled(true); }

    engine::SceneObject& Find(const char* name) { return *h.GetWorld().FindObject(name); }
    // Both the object and the component must exist in the scene, since neither pointer is checked
    // before it is dereferenced.
    template <class T>
    T& Get(const char* name) {
        return *Find(name).GetComponent<T>();
    }
    // What the renderer draws in slot: its shared asset or its own instance.
    engine::Material& Drawn(const char* name, size_t slot) {
        return *Get<engine::MeshRenderer>(name).SharedMaterial(slot);
    }
    // Goes through the cache rather than a renderer, so its address can be compared with what a
    // renderer draws.
    engine::Material& LampAsset() { return *h.Cache().Fetch<engine::Material>("materials/lamp").Value(); }

    // Takes any material, so the same check serves the asset, the twin's slot and the lamp's own
    // instance after a reset.
    void ExpectLampAsAuthored(engine::Material& m) {
        EXPECT_EQ(m.GetColor("_Color"), Vec4(0.2f, 0.2f, 0.2f, 1.0f));
        EXPECT_EQ(m.GetFloat("_Glow"), 0.25f);
        EXPECT_EQ(m.GetInt("_Stripes"), 3);
    }
    void ExpectLampChanged(engine::Material& m) {
        EXPECT_EQ(m.GetColor("_Color"), Vec4(1.0f, 0.9f, 0.3f, 1.0f));
        EXPECT_EQ(m.GetFloat("_Glow"), 2.5f);
        EXPECT_EQ(m.GetInt("_Stripes"), 7);
    }

    // Declared before the harness, so it is constructed first and destroyed last, and it outlives
    // everything that logs during teardown.
    engine::MemoryLogSink log;
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/game/objects/fixtures"};
};

// The change has to land on an instance: writing to the shared asset would also recolour TwinLamp,
// which draws the same lamp material. The address check proves the instance, and the two authored
// checks prove that the asset and the twin kept their values.
TEST_F(RenderBehaviours, AChangeGoesToThisObjectsOwnMaterialsAndRemembersWhatItReplaced) {
    auto& changer = Get<ChangeMaterialParams>("Lamp");
    changer.ChangeMaterialValue();
    ExpectLampChanged(Drawn("Lamp", 1));
    EXPECT_EQ(Drawn("Lamp", 0).GetFloat("_Glow"), 1.0f);
    EXPECT_NE(&Drawn("Lamp", 1), &LampAsset());
    ExpectLampAsAuthored(LampAsset());
    ExpectLampAsAuthored(Drawn("TwinLamp", 1));

    const std::vector<Upright::MaterialValue>& start = changer.StartMaterialValues();
    ASSERT_EQ(start.size(), 2u);
    // The remembered entries follow the changer's own list, not the slot order: slot 1 is listed
    // first, so it is entry 0, and the wood slot is entry 1. The values within an entry keep their
    // order too: colour, then glow, then stripes.
    EXPECT_EQ(start[0].MatIndex, 1);
    ASSERT_EQ(start[0].ChanegValues.size(), 3u);
    EXPECT_EQ(start[0].ChanegValues[0].ParamName, "_Color");
    EXPECT_EQ(start[0].ChanegValues[0].ColorValue, Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(start[0].ChanegValues[1].FloatValue, 0.25f);
    EXPECT_EQ(start[0].ChanegValues[2].IntValue, 3);
    EXPECT_EQ(start[1].ChanegValues[0].FloatValue, 0.0f) << "a parameter never set reads as zero";
}

TEST_F(RenderBehaviours, ResetPutsTheRememberedValuesBackAsOftenAsItIsCalled) {
    auto& changer = Get<ChangeMaterialParams>("Lamp");
    changer.ResetMaterialValue();
    // The same address means that the early reset did not even make an instance, which a
    // comparison of values alone would miss.
    EXPECT_EQ(&Drawn("Lamp", 1), &LampAsset()) << "nothing remembered yet: nothing touched";

    // The second round shows that a change after a reset remembers the authored values again. The
    // extra reset in each round shows that resetting twice in a row gives the same result as
    // resetting once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        changer.ChangeMaterialValue();
        changer.ResetMaterialValue();
        ExpectLampAsAuthored(Drawn("Lamp", 1));
        EXPECT_EQ(Drawn("Lamp", 0).GetFloat("_Glow"), 0.0f);
        changer.ResetMaterialValue();
        ExpectLampAsAuthored(Drawn("Lamp", 1));
    }
}

// Each change records whatever is current at that moment. The first remembers _Glow 0.25 and
// writes 2.5; the second then remembers 2.5, so the authored 0.25 is gone and a reset lands on the
// changed look. Callers that want the original back must reset between changes.
TEST_F(RenderBehaviours, ASecondChangeRemembersTheChangedValues) {
    auto& changer = Get<ChangeMaterialParams>("Lamp");
    changer.ChangeMaterialValue();
    changer.ChangeMaterialValue();
    EXPECT_EQ(changer.StartMaterialValues()[0].ChanegValues[1].FloatValue, 2.5f);
    changer.ResetMaterialValue();
    ExpectLampChanged(Drawn("Lamp", 1));
}

// One unusable slot rejects the whole change. TwinLamp still draws the shared asset afterwards, so
// no instance was made for the valid entry, and nothing is remembered that a later reset could
// write.
TEST_F(RenderBehaviours, AFaultyChangerIsReportedByNameAndChangesNothing) {
    Get<ChangeMaterialParams>("BadSlot").ChangeMaterialValue();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'BadSlot': MatIndex 2"));
    EXPECT_EQ(&Drawn("TwinLamp", 1), &LampAsset()) << "the valid entry is not applied either";
    EXPECT_TRUE(Get<ChangeMaterialParams>("BadSlot").StartMaterialValues().empty());

    Get<ChangeMaterialParams>("NoRenderer").ChangeMaterialValue();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NoRenderer': no renderer"));
}

TEST_F(RenderBehaviours, PlayAniStartsTheNamedStateAndTheRelayRaisesTheCallbacks) {
    auto& relay = Get<Upright::AnimationEvent>("Door");
    int completed = 0;
    std::vector<int> ids;
    // The listeners hold references to locals of this test, so they are valid only while its body
    // runs.
    relay._aniCompletedCallback.AddListener([&] { ++completed; });
    relay._aniCompletedWithIdCallback.AddListener([&](int id) { ids.push_back(id); });

    auto& doorSwitch = Get<Upright::RunAnimationController>("DoorSwitch");
    doorSwitch.PlayAni("Open");
    EXPECT_EQ(Get<engine::Animator>("Door").CurrentState(), "Open");
    // The end event of Open carries no id, so it reaches the plain callback and leaves the id list
    // empty.
    h.AdvanceSeconds(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(ids.empty());

    doorSwitch.PlayAni("Close");
    h.AdvanceSeconds(0.3);
    doorSwitch.PlayAni("Creak");  // an event for some other receiver
    h.AdvanceSeconds(0.3);
    // Neither Close nor Creak raises the plain callback again, so the count stays at 1. The ids
    // are read after both have played: the single 7 comes from Close, and Creak adds nothing.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ids, std::vector<int>{7});
}

TEST_F(RenderBehaviours, PlayAniWithoutAnAnimatorIsReportedByName) {
    Get<Upright::RunAnimationController>("NoRenderer").PlayAni("Open");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RunAnimationController 'NoRenderer'"));
}

// The counter keeps a smoothed frame time that moves a tenth of the way to the real one each
// frame. With 1/60 s frames it goes from 0 to 1/600 s, shown as 600.0, then to 1/600 + 0.1 * (1/60
// - 1/600) = 0.003167 s, shown as 315.8. After some 300 frames the remaining gap is negligible and
// the label settles at 60.0.
TEST_F(RenderBehaviours, TheFrameCounterSmoothsRealFrameTimeTowardTheSteadyRate) {
    const auto& label = Get<engine::Text>("Fps");
    h.StepFrames(1);
    EXPECT_EQ(label.GetText(), "600.0 FPS") << "a tenth of the first frame's time";
    h.StepFrames(1);
    EXPECT_EQ(label.GetText(), "315.8 FPS");
    h.GetWorld().GetTime().SetTimeScale(0.25);  // real time drives it
    h.StepFrames(300);
    EXPECT_EQ(label.GetText(), "60.0 FPS");
    // The interval is divided by the smoothed time, so 2 / (1/60) gives 120.
    EXPECT_EQ(Get<engine::Text>("FpsDouble").GetText(), "120.0 FPS") << "interval 2";
    // The counter without a label reports once, not on each of the 302 frames.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FPSCounter 'FpsUnlabelled'"));
}

TEST(FPSCounterFormat, OneDecimalWithHalvesAwayFromZero) {
    struct Case {
        float value;
        const char* text;
    };
    // 60.25 is exact in binary, so it is a true half: rounding away from zero gives 60.3, where
    // rounding half to even would give 60.2. 0.04 rounds down but keeps its decimal, and 1234.5
    // gets no thousands separator.
    for (const Case& c : {Case{60.0f, "60.0 FPS"}, Case{60.25f, "60.3 FPS"}, Case{59.94f, "59.9 FPS"},
                          Case{0.04f, "0.0 FPS"}, Case{1234.5f, "1234.5 FPS"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Upright::FPSCounter::Format(c.value), c.text);
    }
}

TEST_F(RenderBehaviours, TheLiquidReadsItsFieldsFromContent) {
    const auto& liquid = Get<Upright::LiquidController>("Liquid");
    EXPECT_EQ(liquid.updateMode, Upright::UpdateMode::UnscaledTime);
    EXPECT_EQ(liquid.MaxWobble, 0.05f);
    EXPECT_EQ(liquid.WobbleSpeedMove, 2.0f);
    EXPECT_EQ(liquid.fillAmount, 0.1f);
    EXPECT_EQ(liquid.Recovery, 1.5f);
    EXPECT_EQ(liquid.Thickness, 0.5f);
    EXPECT_EQ(liquid.CompensateShapeAmount, 0.8f);
    // Compares addresses, so the reference in the content must resolve to the renderer on the
    // liquid's own object.
    EXPECT_EQ(liquid.rend.Get(), &Get<engine::MeshRenderer>("Liquid"));
    ASSERT_NE(liquid.LiquidMesh(), nullptr);
    // Two frames give exactly two evaluations, so the lowest point is worked out once per frame
    // and not while loading. The same frames put _FillAmount on the drawn material.
    h.StepFrames(2);
    EXPECT_TRUE(Drawn("Liquid", 0).HasVector("_FillAmount"));
    EXPECT_EQ(liquid.LowestPointEvaluations(), 2u);
}

}  // namespace
