#include "hud/player_hud_panel.h"
#include "core/registrar.h"
#include "hud/register.h"
#include "platform/controls/controls.h"
#include "platform/controls/register.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/tween/tween.h"
#include "platform/ui/register.h"
#include "../platform/ui/ui_fixture.h"

#include <functional>

using namespace engine;
using engine::testing::Finger;
using engine::testing::kScreenHeight;
using engine::testing::kScreenWidth;
using engine::testing::UiFixture;

namespace {

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

// The real HUD template on an 800 × 600 canvas.
class Hud : public UiFixture {
protected:
    Hud() {
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        RegisterUiTypes();
        RegisterControlsTypes();
        Registrar registrar;
        RegisterHud(registrar);
        InstallTweens(world);
        GameObject* go = Instantiate(Resources::Load("Prefabs/Ui/HUD/PlayerHud"), &canvas->gameObject().transform());
        panel = go ? go->GetComponent<PlayerHudPanel>() : nullptr;
        Frame();
    }
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }

    log::Capture log;
    PlayerHudPanel* panel = nullptr;
};

TEST_F(Hud, TemplateConnectsEveryControl) {
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->FJoyMove);
    EXPECT_TRUE(panel->FJoyRotate);
    EXPECT_TRUE(panel->JumpButton);
    EXPECT_TRUE(panel->FireButton);
    EXPECT_TRUE(panel->UseButton);
    EXPECT_TRUE(panel->Health && panel->Armor && panel->Ammo && panel->Monsters && panel->Secrets);
    EXPECT_TRUE(panel->HealthEmptyLight && panel->AmmoEmptyLight);
    EXPECT_TRUE(panel->RedCard && panel->BlueCard && panel->YellowCard);
    EXPECT_FALSE(panel->RedCard->activeSelf());
    EXPECT_FALSE(panel->AmmoEmptyLight->activeSelf());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

bool SameRgb(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

// Glyph quads the UI drew inside a label's rectangle, in the label's colour.
int GlyphsDrawnIn(const UiBatch& drawn, const Text& label) {
    const Rect r = label.gameObject().GetComponent<RectTransform>()->worldRect();
    int n = 0;
    for (const UiQuad& q : drawn.quads()) {
        const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        const Vec2 up{centre.x, kScreenHeight - centre.y};  // the batch counts from the top
        n += q.texture && SameRgb(q.color, label.color()) && r.Contains(up);
    }
    return n;
}

TEST_F(Hud, EveryCounterDrawsWhatItIsToldInsideItsPlaceOnTheScreen) {
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* name;
        Ref<Text> PlayerHudPanel::*label;
    } cases[] = {{"Health", &PlayerHudPanel::Health},     {"Armor", &PlayerHudPanel::Armor},
                 {"Ammo", &PlayerHudPanel::Ammo},         {"Monsters", &PlayerHudPanel::Monsters},
                 {"Secrets", &PlayerHudPanel::Secrets}};
    UiBatch drawn;
    ui->SetSink([&drawn](const UiBatch& b) { drawn = b; });
    for (const auto& c : cases) {
        if (panel->*c.label) (panel->*c.label)->SetText("37");
    }
    Frame();
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<Text>& label = panel->*c.label;
        ASSERT_TRUE(label) << "the template does not wire it";
        const Rect r = label->gameObject().GetComponent<RectTransform>()->worldRect();
        EXPECT_TRUE(r.width > 0 && r.height > 0 && screen.Contains(r.min()) && screen.Contains(r.max()))
            << r.x << ", " << r.y << " " << r.width << " x " << r.height;
        EXPECT_EQ(GlyphsDrawnIn(drawn, *label), 2);
    }
}

TEST_F(Hud, CounterFlashesAndReturnsToItsRestingColour) {
    ASSERT_NE(panel, nullptr);
    const struct {
        void (PlayerHudPanel::*flash)();
        Ref<Text> PlayerHudPanel::*label;
        Color color;
    } cases[] = {
        {&PlayerHudPanel::HealthDamage, &PlayerHudPanel::Health, panel->DamageColor},
        {&PlayerHudPanel::HealthHeal, &PlayerHudPanel::Health, panel->HealColor},
        {&PlayerHudPanel::ArmorDamage, &PlayerHudPanel::Armor, panel->DamageColor},
        {&PlayerHudPanel::ArmorHeal, &PlayerHudPanel::Armor, panel->HealColor},
    };
    for (const auto& c : cases) {
        Text& label = *(panel->*c.label);
        // Not (panel->*c.flash)(): GCC 12's UBSan misreads the fixture's `this` there.
        std::invoke(c.flash, panel);
        ExpectColor(label.color(), c.color, "at once");
        Advance(panel->dissapearSpeed / 2);
        EXPECT_GT(std::fabs(label.color().g - panel->oldColor.g) + std::fabs(label.color().r - panel->oldColor.r), 0.05f);
        Advance(panel->dissapearSpeed / 2 + 0.05f);
        ExpectColor(label.color(), panel->oldColor, "after the flash");
    }
}

TEST_F(Hud, NewFlashReplacesTheRunningOne) {
    ASSERT_NE(panel, nullptr);
    panel->HealthDamage();
    Advance(0.4f);
    panel->HealthHeal();
    ExpectColor(panel->Health->color(), panel->HealColor, "the heal takes over");
    Advance(0.3f);  // the damage tween would have ended here and left the resting colour
    EXPECT_GT(panel->Health->color().g, panel->Health->color().r);
}

TEST_F(Hud, ArmorBackToRestAtOnce) {
    ASSERT_NE(panel, nullptr);
    panel->ArmorDamage();
    Frame();
    panel->SetOldColorArmor();
    ExpectColor(panel->Armor->color(), panel->oldColor, "at once");
}

TEST_F(Hud, HidingTheHudStopsWalkingAndTurning) {
    ASSERT_NE(panel, nullptr);
    Frame({Finger(0, {150, 300})});
    Frame({Finger(0, {150, 400})});  // a full forward push of the stick
    Frame({Finger(0, {150, 400}), Finger(1, {600, 300})});
    Frame({Finger(0, {150, 400}), Finger(1, {620, 300})});
    ASSERT_GT(panel->FJoyMove->Vertical(), 0.9f);
    ASSERT_TRUE(panel->FJoyRotate->IsHeld());

    panel->gameObject().SetActive(false);
    EXPECT_EQ(panel->FJoyMove->Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(panel->FJoyMove->IsHeld());
    EXPECT_EQ(panel->FJoyRotate->Delta(), (Vec2{0, 0}));
    EXPECT_FALSE(panel->FJoyRotate->IsHeld());
}

}  // namespace
