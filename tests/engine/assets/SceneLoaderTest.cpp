/*
 * Loads fixture scenes and checks what the loader builds from them: the object tree, the overrides
 * of prefab instances, the references between objects and the order in which components are
 * created. Creation order is read from the journal that Probe writes, which also shows what each
 * reference held at that moment. The last test watches the log for the warning about a component
 * that has to be created first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using engine::SceneObject;
using engine::Vec3;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class SceneLoader : public AssetsTest {
  protected:
    SceneObject* Find(const char* name) { return h.GetWorld().FindObject(name); }
};

// Compared with a tolerance, because rounding in the rotation maths can leave an angle slightly
// off 90.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneLoader, BuildsTheHierarchyWithTransformsAndFlags) {
    ASSERT_TRUE(h.Load("scenes/hierarchy"));
    SceneObject* root = Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Level");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vec3(1, 2, 3));
    ExpectNear(root->GetTransform().LocalEulerAngles(), {0, 90, 0});
    EXPECT_EQ(root->GetTransform().LocalScale(), Vec3(2, 2, 2));
    ASSERT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(root->Children()[0]->Name(), "Sleeping");
    EXPECT_EQ(root->Children()[1]->Name(), "Quiet");
    EXPECT_FALSE(root->Children()[0]->ActiveSelf());
    EXPECT_FALSE(root->Children()[1]->GetComponent<Probe>()->Enabled());
    // An inactive object waits for its first activation; a disabled component is still created.
    EXPECT_THAT(JournalEntries(), UnorderedElementsAre("create:quiet", "create:block target=Top",
                                                       "create:watcher target=RightBlock"));
}

TEST_F(SceneLoader, PrefabInstancesTakeTheirOverridesAndKeepTheirOwnReferences) {
    ASSERT_TRUE(h.Load("scenes/hierarchy"));
    SceneObject* left = Find("LeftBlock");
    SceneObject* right = Find("RightBlock");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Tag(), "Ground");
    EXPECT_EQ(left->GetTransform().LocalPosition(), Vec3(-2, 0, 0));
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_EQ(right->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    ExpectNear(right->GetTransform().LocalEulerAngles(), {0, 0, 90});
    EXPECT_EQ(right->GetTransform().LocalScale(), Vec3(1, 3, 1));
    // Being inactive, this block has made no journal entry, which is why the hierarchy test sees
    // target=Top once though both blocks have such a target.
    EXPECT_FALSE(right->ActiveSelf());
    ASSERT_NE(left->FindChild("Top"), nullptr);
    EXPECT_EQ(left->FindChild("Top")->GetTransform().LocalPosition(), Vec3(0, 1, 0));
    // Each instance's reference resolves to its own Top, not to that of the other copy.
    EXPECT_EQ(left->GetComponent<Probe>()->Target(), left->FindChild("Top"));
    EXPECT_EQ(right->GetComponent<Probe>()->Target(), right->FindChild("Top"));
    EXPECT_EQ(Find("Watcher")->GetComponent<Probe>()->Target(), right) << "the instance's id names its root";
}

TEST_F(SceneLoader, CreationStepsRunInFileOrderAfterEveryReferenceIsBound) {
    ASSERT_TRUE(h.Load("scenes/order"));
    // The scope names its peer b in the first entry although b is created last, so references are
    // bound before the creation steps run. ElementsAre also fixes the order, unlike the unordered
    // match in the hierarchy test.
    EXPECT_THAT(JournalEntries(), ElementsAre("create:scope peer=b", "create:a", "create:a2",
                                              "create:a1 target=B", "create:b"));
}

TEST_F(SceneLoader, WarnsWhenAComponentThatMustComeFirstDoesNot) {
    struct Case {
        const char* scene;
        const char* warning;  // nullptr: none
    };
    // An entry may give just part of the message, as the last one does; the count of 1 below shows
    // that nothing else was warned about.
    const Case cases[] = {
        {"scenes/scope_first", nullptr},
        {"scenes/scope_late",
         "scenes/scope_late.json: object 'Scope', component 'FirstProbe': it must be the first component the "
         "scene creates, but 1 come before it (the first is 'Probe' of object 'A')"},
        {"scenes/scope_inactive", "object 'Scope', component 'FirstProbe': it must be the first component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::MemoryLogSink log;
        ASSERT_TRUE(h.Load(c.scene));
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        }
    }
}

}  // namespace
