// Materials: content descriptions, sharing, and the per-renderer copies that
// make a colour change touch one object only.

#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SHOOTER_TEST_DATA_DIR "/data");
        RegisterRenderTypes();
    }
    // Sets the material as shared, without a copy, so renderers given the same pointer see each
    // other's changes until one of them calls material().
    MeshRenderer* Renderer(const char* name, Material* shared) {
        auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
    World world;
};

TEST_F(MaterialTest, MaterialGivesTheRendererItsOwnCopy) {
    Material shared(ShaderKind::Lit, "Stone");
    shared.SetColor("_Color", Color::Blue());
    MeshRenderer* a = Renderer("a", &shared);
    MeshRenderer* b = Renderer("b", &shared);

    // The first call to material() clones the shared material and puts the clone into the
    // renderer's slot. Writes through the returned reference therefore reach neither b nor the
    // original.
    Material& own = a->material();
    own.SetColor("_Color", Color::Green());
    EXPECT_EQ(a->MaterialForSubMesh(0).color(), Color::Green());
    EXPECT_EQ(b->MaterialForSubMesh(0).color(), Color::Blue());
    EXPECT_EQ(shared.color(), Color::Blue());
    EXPECT_EQ(own.name(), "Stone (Instance)");
    EXPECT_EQ(&a->material(), &own);          // made once
    EXPECT_EQ(a->sharedMaterial(), &own);     // and used from then on

    // The shared material still reaches everyone who has not made a copy.
    b->sharedMaterial()->SetColor("_Color", Color::Red());
    // sharedMaterial() returns the original itself, so a write through b lands in shared. The
    // renderer a holds its own copy by now and stays green.
    EXPECT_EQ(shared.color(), Color::Red());
    EXPECT_EQ(a->MaterialForSubMesh(0).color(), Color::Green());

    // A new shared material replaces the copy.
    Material other(ShaderKind::Unlit, "Other");
    a->SetSharedMaterial(&other);
    EXPECT_EQ(&a->MaterialForSubMesh(0), &other);
    // After the swap the next material() call copies again, this time from the new shared
    // material.
    EXPECT_NE(&a->material(), &other);
}

TEST_F(MaterialTest, RendererWithoutMaterialsDrawsWithTheDefault) {
    MeshRenderer* r = world.CreateObject("bare")->AddComponent<MeshRenderer>();
    // The renderer has no slots at all, so asking for slot 3 falls back to the one global default.
    EXPECT_EQ(&r->MaterialForSubMesh(3), &Material::Default());
    // Writing to slot 1 of an empty list grows the list to two entries and fills the slot with a
    // copy. Without the copy, red would end up in the global default and colour every renderer
    // that falls back to it; the last check below guards this.
    r->material(1).SetColor(Color::Red());
    EXPECT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->MaterialForSubMesh(1).color(), Color::Red());
    EXPECT_EQ(Material::Default().color(), Color::White());
}

TEST_F(MaterialTest, NamedColoursHaveDefaults) {
    Material m;
    // A fresh material answers for these two names although nothing has set them. A name of the
    // caller's own counts as absent until its first SetColor.
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    EXPECT_FALSE(m.HasColor("_RimColor"));
    m.SetColor("_RimColor", Color::Yellow());
    EXPECT_TRUE(m.HasColor("_RimColor"));
    // The numeric id and the name lead to the same entry.
    EXPECT_EQ(m.GetColor(Material::PropertyToID("_RimColor")), Color::Yellow());
    std::unique_ptr<Material> copy = m.Clone();
    EXPECT_EQ(copy->GetColor("_RimColor"), Color::Yellow());
    // The clone takes over the colours but gets an id of its own, so the two can be told apart
    // even while their contents are equal.
    EXPECT_NE(copy->id(), m.id());
}

TEST_F(MaterialTest, ResourceMaterialsAreReadAndShared) {
    Ref<Material> red = Material::Load("Materials/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->shader, ShaderKind::Unlit);
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
    ASSERT_TRUE(red->mainTexture);
    EXPECT_EQ(red->mainTexture->width(), 2);
    EXPECT_EQ(red->mainTextureScale, Vec2(2, 3));
    // Paths ignore case and lead to one cached object, so a change made through one handle shows
    // through the other.
    EXPECT_EQ(Material::Load("materials/RED").get(), red.get());
}

TEST_F(MaterialTest, BadDescriptionsAreReportedAndSkipped) {
    // The capture has to exist before the load, since the messages are logged while the file is
    // being read.
    log::Capture cap;
    Ref<Material> m = Material::Load("Materials/Broken");
    // A bad field does not fail the load: the shader stays Lit and the colour white, and each bad
    // field gets its own message.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, ShaderKind::Lit);
    EXPECT_EQ(m->color(), Color::White());
    EXPECT_TRUE(cap.Contains("unknown value 'Shiny'"));
    EXPECT_TRUE(cap.Contains("_Color"));
    EXPECT_TRUE(cap.Contains("wobble: unknown material field"));
    // A file that does not exist gives an empty Ref instead of a material with defaults.
    EXPECT_FALSE(Material::Load("Materials/Missing"));
}

TEST_F(MaterialTest, ContentRenderersShareIdenticalInlineMaterials) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Foggy"));
    auto* a = GameObject::Find("A")->GetComponent<MeshRenderer>();
    auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
    auto* c = GameObject::Find("C")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b && c);
    // Compares pointers, not contents: equal inline descriptions have to end up as one object.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(a->mesh().get(), Mesh::Load("cube").get());
    ASSERT_EQ(c->sharedMaterials().size(), 2u);
    EXPECT_EQ(c->sharedMaterials()[0].get(), Material::Load("Materials/Red").get());
    EXPECT_EQ(c->sharedMaterials()[1]->shader, ShaderKind::Additive);
    // The green channel is 128 of 255, about 0.502, and not exactly one half.
    EXPECT_EQ(c->sharedMaterials()[1]->GetColor("_EmissionColor"), Color(1, 128.0f / 255, 0, 1));
}

}  // namespace
}  // namespace engine
