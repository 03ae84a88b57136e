/*
 * Loads fixture scenes and checks that the render components end up with the values and meshes the
 * content describes. The fixture registers the render types first, and its lookup helper fetches
 * components by object name after each load. Besides plain fields, the tests follow mesh filters
 * from a shape description through the shared mesh cache to a renderer's bounds. The last test
 * separates content that makes a load fail from content that loads with a warning.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace render_test {
namespace {

using engine::Vec3;
using engine::Vec4;

class RenderContentTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures"};
    RenderContentTest() { engine::RegisterRenderTypes(h.Registry()); }

    template <class T>
    T& Find(const char* object) {
        // Both lookups put the object's name in the failure message, so a missing object can be
        // told from other failures in the same test.
        engine::SceneObject* o = h.GetWorld().FindObject(object);
        EXPECT_TRUE(o) << object;
        T* component = o ? o->GetComponent<T>() : nullptr;
        EXPECT_TRUE(component) << object;
        return *component;
    }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    // For values that come out of a calculation, such as rotated directions and bounds; plain
    // fields are compared exactly.
    EXPECT_LT(glm::distance(actual, expected), 1e-5f);
}

TEST_F(RenderContentTest, EveryComponentReadsItsFieldsFromAScene) {
    // Created before the load, so that warnings raised while reading the scene are counted.
    engine::MemoryLogSink log;
    auto scene = h.Load("scenes/showcase");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    auto& light = Find<engine::DirectionalLight>("Light");
    ExpectNear(light.Direction(), Vec3(0, -1, 0));
    EXPECT_EQ(light.Color(), Vec3(1, 0.9f, 0.8f));
    EXPECT_EQ(light.Intensity(), 1.5f);

    auto& sky = Find<engine::Environment>("Sky");
    EXPECT_EQ(sky.SkyTop(), Vec3(0.2f, 0.4f, 0.9f));
    EXPECT_EQ(sky.SkyHorizon(), Vec3(0.9f, 0.95f, 1));
    EXPECT_EQ(sky.Ambient(), Vec3(0.5f, 0.5f, 0.55f));
    EXPECT_EQ(sky.FogStart(), 20.0f);
    EXPECT_EQ(sky.FogEnd(), 60.0f);
    EXPECT_EQ(sky.ShadowColor(), Vec4(0, 0, 0.1f, 0.4f));

    auto& label = Find<engine::TextMesh>("Label");
    EXPECT_EQ(label.Text(), "x2");
    EXPECT_EQ(label.Height(), 0.8f);
    EXPECT_EQ(label.Color(), Vec4(1, 0.8f, 0, 1));
    EXPECT_EQ(label.OutlineColor(), Vec4(0.0f));

    auto& trail = Find<engine::TrailRenderer>("Trail");
    EXPECT_EQ(trail.Time(), 0.25f);
    EXPECT_EQ(trail.StartWidth(), 0.3f);
    EXPECT_EQ(trail.EndWidth(), 0.05f);
    EXPECT_EQ(trail.StartColor(), Vec4(1, 1, 0, 1));
    EXPECT_EQ(trail.EndColor(), Vec4(1, 0, 0, 0));
    EXPECT_TRUE(trail.Emitting());

    auto& smoke = Find<engine::ParticleEffect>("Smoke");
    ASSERT_EQ(smoke.Particles().size(), 5u);  // the burst, played on enable
    // No frame has run since the load, so each value is the one at age 0, before size and colour
    // begin to fade.
    EXPECT_EQ(smoke.Particles()[0].size, 0.4f);
    EXPECT_EQ(smoke.Particles()[0].color, Vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(smoke.Particles()[0].lifetime, 0.5f);
    EXPECT_NEAR(glm::length(smoke.Particles()[0].velocity), 1.0f, 1e-5f);
}

TEST_F(RenderContentTest, MeshFiltersBuildTheirShapeAndEqualDescriptionsShareOneMesh) {
    ASSERT_TRUE(h.Load("scenes/showcase"));
    auto& block = Find<engine::MeshRenderer>("Block");
    EXPECT_TRUE(block.CastShadow());
    EXPECT_TRUE(block.IsStatic());
    ASSERT_NE(block.GetMesh(), nullptr);
    // Compares pointers: the two blocks hold the very same mesh, although their shadow settings
    // differ. What belongs to the renderer does not split a mesh.
    EXPECT_EQ(block.GetMesh(), Find<engine::MeshRenderer>("Block2").GetMesh());
    EXPECT_FALSE(Find<engine::MeshRenderer>("Block2").CastShadow());
    // Extents are half sizes, so this is a box of 1.2 x 1.0 x 1.6.
    ExpectNear(block.GetMesh()->GetBounds().extents, Vec3(0.6f, 0.5f, 0.8f));
    // Turned a quarter about y and moved: the world box swaps x and z.
    const engine::Bounds world = block.WorldBounds();
    // The mesh is centred on its origin, so the world centre is simply the object's position.
    ExpectNear(world.center, Vec3(3, 0, 0));
    ExpectNear(world.extents, Vec3(0.8f, 0.5f, 0.6f));

    const auto& crate = Find<engine::MeshFilter>("Crate").SharedMesh();
    ASSERT_TRUE(crate);
    ExpectNear(crate->GetBounds().extents, Vec3(1, 0.5f, 0.5f));
    // A different description must give a different mesh.
    EXPECT_NE(crate.get(), block.GetMesh());

    const auto& bottle = Find<engine::MeshFilter>("Bottle").SharedMesh();
    ASSERT_TRUE(bottle);
    ExpectNear(bottle->GetBounds().Min(), Vec3(-0.3f, 0, -0.3f));
    ExpectNear(bottle->GetBounds().Max(), Vec3(0.3f, 1.2f, 0.3f));
    // A cap on top would bring normals of (0, 1, 0), whose y of 1 fails this limit.
    for (const Vec3& n : bottle->normals)
        EXPECT_LT(n.y, 0.9999f);  // _capTop false: the neck stays open, only the base is capped
    // Three descriptions are in use: one shared by Block and Block2, one for Crate and one for
    // Bottle. Without sharing there would be four.
    EXPECT_EQ(h.GetWorld().Service<engine::MeshCache>().LiveCount(), 3u);
}

TEST_F(RenderContentTest, AnUnknownShapeNameRejectsTheFileAndAnUnbuildableShapeIsReported) {
    auto bad = h.Load("scenes/bad_shape");
    ASSERT_FALSE(bad);
    // The error has to name the offending field, so that whoever edits the scene can find it.
    EXPECT_NE(bad.Error().find("_shape"), std::string::npos) << bad.Error();

    // Starts after the failed load, so the messages checked below come from the second scene.
    engine::MemoryLogSink log;
    ASSERT_TRUE(h.Load("scenes/thin_lathe"));
    // Here the load itself succeeds: the filter with too short a profile stays without a mesh and
    // says so, while the rest of the scene is usable.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "MeshFilter on 'Stick': a Lathe needs at least two _profile points; no mesh"));
    EXPECT_FALSE(Find<engine::MeshFilter>("Stick").SharedMesh());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "MeshFilter on 'Ring': _segments 1000 is outside 3..256"));
    // A segment count out of range is milder: it is reported, and a mesh is still built.
    EXPECT_TRUE(Find<engine::MeshFilter>("Ring").SharedMesh());
}

}  // namespace
}  // namespace render_test
