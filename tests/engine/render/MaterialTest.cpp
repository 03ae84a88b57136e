/*
 * Checks how a material stores its parameters, how a content file fills one, and when renderers
 * share or split it. The first test works on a bare Material. The others load fixtures through a
 * harness on which the render types are registered first. Both compare against "materials/red",
 * the cached asset that a clone or a renderer's own instance must leave unchanged.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"

namespace render_test {
namespace {

using engine::Material;
using engine::Vec4;

TEST(MaterialTest, ParametersOfEachKindAreSeparateAndUnsetOnesReadAsZero) {
    Material m;
    EXPECT_EQ(m.Shader(), "Lit");
    EXPECT_EQ(m.MainColor(), Vec4(1.0f));
    EXPECT_FALSE(m.HasFloat("_Glow"));
    EXPECT_EQ(m.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Vec4(0.0f));

    // The five setters below raise the version by one each, the shader change included.
    const uint64_t before = m.Version();
    m.SetFloat("_Glow", 0.5f);
    m.SetInt("_Glow", 3);
    m.SetVector("_Glow", Vec4(1, 2, 3, 4));
    m.SetColor("_Color", Vec4(0.2f, 0.3f, 0.4f, 1.0f));
    m.SetShader("Glass");
    EXPECT_EQ(m.Version(), before + 5);
    EXPECT_EQ(m.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(m.GetInt("_Glow"), 3);
    EXPECT_EQ(m.GetVector("_Glow"), Vec4(1, 2, 3, 4));
    // The kind is part of a parameter's identity: "_Glow" now exists as a float, an int and a
    // vector, and still not as a colour.
    EXPECT_FALSE(m.HasColor("_Glow"));
    EXPECT_EQ(m.MainColor(), Vec4(0.2f, 0.3f, 0.4f, 1.0f));

    // Setting an existing name and kind again has to replace the entry, so the list still holds
    // one float "_Glow", not two.
    m.SetFloat("_Glow", 0.75f);
    EXPECT_EQ(m.GetFloat("_Glow"), 0.75f);
    size_t glowFloats = 0;
    for (const Material::Parameter& p : m.Parameters())
        glowFloats += p.name == "_Glow" && p.kind == Material::Kind::Float;
    EXPECT_EQ(glowFloats, 1u);
}

class MaterialContentTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures"};
    // The harness member is built before this body runs, and the types are registered before a
    // test body can load content that names them.
    MaterialContentTest() { engine::RegisterRenderTypes(h.Registry()); }
};

TEST_F(MaterialContentTest, ContentFieldsBecomeParametersAndACloneCopiesThemWithoutTheKey) {
    auto loaded = h.Cache().Load<Material>("materials/red");
    ASSERT_TRUE(loaded) << loaded.Error();
    const Material& red = *loaded.Value();
    EXPECT_EQ(red.Shader(), "Liquid");
    EXPECT_EQ(red.MainColor(), Vec4(0.9f, 0.2f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(red.GetFloat("_FillAmount"), 0.6f);
    EXPECT_FLOAT_EQ(red.GetFloat("_WobbleX"), 0.25f);
    EXPECT_EQ(red.GetColor("_TopColor"), Vec4(1, 0.5f, 0.5f, 0.8f));
    EXPECT_EQ(red.GetInt("_Stripes"), 3);
    // The five are _Color (read through MainColor), _FillAmount, _WobbleX, _TopColor and _Stripes;
    // the shader is not counted as a parameter.
    EXPECT_EQ(red.Parameters().size(), 5u);

    auto copy = red.Clone();
    EXPECT_EQ(copy->Key(), "");
    EXPECT_EQ(red.Key(), "materials/red");
    EXPECT_EQ(copy->Shader(), "Liquid");
    ASSERT_EQ(copy->Parameters().size(), red.Parameters().size());
    for (size_t i = 0; i < red.Parameters().size(); ++i) {
        EXPECT_EQ(copy->Parameters()[i].name, red.Parameters()[i].name);
        EXPECT_EQ(copy->Parameters()[i].value, red.Parameters()[i].value);
    }
    copy->SetFloat("_FillAmount", 0.1f);
    EXPECT_FLOAT_EQ(red.GetFloat("_FillAmount"), 0.6f);
}

TEST_F(MaterialContentTest, AnInstanceIsMadeOnceAndItsChangesShowOnItsOwnRendererOnly) {
    auto scene = h.Load("scenes/showcase");
    ASSERT_TRUE(scene) << scene.Error();
    auto* block = h.GetWorld().FindObject("Block")->GetComponent<engine::MeshRenderer>();
    auto* other = h.GetWorld().FindObject("Block2")->GetComponent<engine::MeshRenderer>();
    Material* asset = h.Cache().Load<Material>("materials/red").Value().get();
    ASSERT_EQ(block->SharedMaterial(0), asset);
    ASSERT_EQ(other->SharedMaterial(0), asset);
    // Slot 2 holds no material here, and asking for an own instance of it gives null rather than
    // creating one.
    EXPECT_EQ(block->SharedMaterial(2), nullptr);
    EXPECT_EQ(block->GetMaterial(2), nullptr);

    // Taken before the first GetMaterial(0), which puts the new instance in the slot. The second
    // call returns the same instance, so the two calls together add just 1.
    const uint64_t slots = block->SlotsVersion();
    Material* own = block->GetMaterial(0);
    EXPECT_NE(own, asset);
    EXPECT_EQ(block->GetMaterial(0), own);
    EXPECT_EQ(block->SharedMaterial(0), own);
    EXPECT_EQ(block->SlotsVersion(), slots + 1);
    EXPECT_EQ(block->SharedMaterial(1)->Key(), "materials/blue");  // other slots stay shared

    own->SetColor("_Color", Vec4(0, 1, 0, 1));
    EXPECT_EQ(asset->MainColor(), Vec4(0.9f, 0.2f, 0.1f, 1.0f));
    EXPECT_EQ(other->SharedMaterial(0)->MainColor(), Vec4(0.9f, 0.2f, 0.1f, 1.0f));
    // The second renderer gets an instance of its own, which starts from the asset's red and not
    // from the green set on the first.
    EXPECT_NE(other->GetMaterial(0), own);
    EXPECT_EQ(other->GetMaterial(0)->MainColor(), Vec4(0.9f, 0.2f, 0.1f, 1.0f));

    // Assigning the shared asset again takes the renderer's own instance out of the slot.
    block->SetSharedMaterial(0, h.Cache().Load<Material>("materials/red").Value());
    EXPECT_EQ(block->SharedMaterial(0), asset);
}

}  // namespace
}  // namespace render_test
