/*
 * Tests the player's HUD panel as built from its template, by calling its methods, pressing its
 * buttons and touching the screen. The fixture supplies the panel, the world, the UI and helpers
 * that advance time, so a test changes something, runs frames where the effect needs them, and
 * reads the panel's parts back. Button presses go through the installed HudLink or the GameRoot in
 * the world, which is why recording versions of both stand in here. The setup wizard also touches
 * shared state, namely the time scale and the stored preferences, and its tests follow both.
 * Hiding and showing the panel recurs throughout, because that must release input, end the wizard
 * and rebind the buttons without doubling them.
 */
#include "core/game_root.h"
#include "hud/hud_link.h"
#include "platform/prefs/prefs.h"
#include "hud/player_hud_panel.h"
#include "platform/render/ui_batch.h"
#include "hud_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::Finger;
using engine::testing::kScreenHeight;
using engine::testing::kScreenWidth;

namespace {

// Compares red, green and blue within a small tolerance, since faded colours are rarely exact.
// Alpha is left out.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

using Hud = HudFixture;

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
    EXPECT_TRUE(panel->MenuButton && panel->PrewWeaponButton && panel->NextWeaponButton && panel->ControlSetupButton);
    EXPECT_TRUE(panel->ArsenalCheatButton && panel->GodCheatButton && panel->LevelCheatButton && panel->FpsCheatButton);
    EXPECT_TRUE(panel->Fps60 && panel->Fps30 && panel->OpacitySlider && panel->SizeSlider && panel->TouchControls);
    EXPECT_TRUE(panel->BlockPanel1 && panel->SetupPanel && panel->WeaponChanger && panel->WeaponChangerAnim);
    EXPECT_TRUE(panel->Pistol_WeaponChanger && panel->Telegun_WeaponChanger);
    // These sizes also give meaning to the wizard tests further down, whose check over a whole
    // list would pass on an empty one.
    EXPECT_EQ(panel->FirstStepButtons.size(), 5u);
    EXPECT_EQ(panel->SecondStepButtons.size(), 2u);
    for (const auto& e : panel->FirstStepButtons) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->TopButton && e->BottomButton && e->LeftButton && e->RightButton && e->CenterButton) << e->Name;
        EXPECT_FALSE(e->CenterButton->gameObject().activeSelf()) << "handles show only in edit mode";
    }
    EXPECT_FALSE(panel->WeaponChanger->activeSelf()) << "the strip waits for a weapon change";
    for (const std::string& e : log.Errors()) EXPECT_TRUE(e.starts_with('>')) << e;  // only the game's own notes
}

// The same comparison as ExpectColor, but as a plain answer, for filtering quads without failing
// the test on the ones that differ.
bool SameRgb(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

// Glyph quads the UI drew inside a label's rectangle, in the label's colour.
int GlyphsDrawnIn(const UiBatch& drawn, const Text& label) {
    const Rect r = label.gameObject().GetComponent<RectTransform>()->worldRect();
    int n = 0;
    for (const UiQuad& q : drawn.quads()) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the middle of the quad.
        const Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
        const Vec2 up{centre.x, kScreenHeight - centre.y};  // the batch counts from the top
        // A quad adds one if it is textured, has the label's colour and has its centre inside the
        // rectangle. A glyph that overhangs the edge slightly still counts, while an untextured
        // background does not.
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
    // The sink copies what was drawn, so the quads can be examined after the frame is over.
    ui->SetSink([&drawn](const UiBatch& b) { drawn = b; });
    for (const auto& c : cases) {
        // A label the template left out is skipped here, so that the second loop can report it by
        // name instead of crashing in this one.
        if (panel->*c.label) (panel->*c.label)->SetText("37");
    }
    Frame();
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<Text>& label = panel->*c.label;
        ASSERT_TRUE(label) << "the template does not wire it";
        const Rect r = label->gameObject().GetComponent<RectTransform>()->worldRect();
        // Both opposite corners must be on the screen, so a label hanging partly off the edge
        // fails, as does one with no area.
        EXPECT_TRUE(r.width > 0 && r.height > 0 && screen.Contains(r.min()) && screen.Contains(r.max()))
            << r.x << ", " << r.y << " " << r.width << " x " << r.height;
        // The text 37 has two characters, hence two quads. Fewer means a glyph was not drawn or
        // landed elsewhere; more means that something else in the same colour overlaps the label.
        EXPECT_EQ(GlyphsDrawnIn(drawn, *label), 2);
    }
}

TEST_F(Hud, CounterFlashesAndReturnsToItsRestingColour) {
    ASSERT_NE(panel, nullptr);
    // Health and armor each get a damage and a heal flash. The rows share labels, so every flash
    // must be back at rest before the next row starts.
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
        // Halfway through, red and green together must still be more than 0.05 away from rest,
        // which tells a gradual fade from a jump back.
        EXPECT_GT(std::fabs(label.color().g - panel->oldColor.g) + std::fabs(label.color().r - panel->oldColor.r), 0.05f);
        // The second half runs slightly over, so the fade has surely ended despite rounding in the
        // frame steps.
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
    // This is 0.7 s after the damage but 0.3 s into the heal. Green above red shows the heal's own
    // fade still running, not cut short by the first one.
    EXPECT_GT(panel->Health->color().g, panel->Health->color().r);
}

TEST_F(Hud, ArmorBackToRestAtOnce) {
    ASSERT_NE(panel, nullptr);
    panel->ArmorDamage();
    // One frame lets the fade get under way, so the reset has a running flash to stop. The colour
    // is then read without another frame.
    Frame();
    panel->SetOldColorArmor();
    ExpectColor(panel->Armor->color(), panel->oldColor, "at once");
}

TEST_F(Hud, HidingTheHudStopsWalkingAndTurning) {
    ASSERT_NE(panel, nullptr);
    Frame({Finger(0, {150, 300})});
    Frame({Finger(0, {150, 400})});  // a full forward push of the stick
    // The first finger is listed again in each frame to stay on the stick while the second one
    // lands and moves in the turning area.
    Frame({Finger(0, {150, 400}), Finger(1, {600, 450})});
    Frame({Finger(0, {150, 400}), Finger(1, {620, 450})});
    // Both controls must really be in use first, otherwise the zeros below would prove nothing.
    ASSERT_GT(panel->FJoyMove->Vertical(), 0.9f);
    ASSERT_TRUE(panel->FJoyRotate->IsHeld());

    // Neither finger is lifted and no frame follows: hiding the panel must itself let go of both
    // controls.
    panel->gameObject().SetActive(false);
    EXPECT_EQ(panel->FJoyMove->Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(panel->FJoyMove->IsHeld());
    EXPECT_EQ(panel->FJoyRotate->Delta(), (Vec2{0, 0}));
    EXPECT_FALSE(panel->FJoyRotate->IsHeld());
}

// --- the weapon strip ------------------------------------------------------------------

float StripAlpha(const PlayerHudPanel& p) { return p.WeaponChangerAnim->alpha(); }

TEST_F(Hud, TheWeaponStripHidesASecondAfterTheLastChange) {
    ASSERT_NE(panel, nullptr);
    // The flags say which of the six weapons are owned, and the number is the current one, counted
    // from 1.
    const PlayerHudPanel::WeaponStrip strip{{true, true, false, false, false, false}, 1};
    panel->ShowWeaponChanger(strip);
    Advance(0.6f);
    EXPECT_NEAR(StripAlpha(*panel), 1, 1e-3f);
    panel->ShowWeaponChanger({strip.owned, 2});  // within the second: the second starts again
    Advance(0.9f);
    EXPECT_NEAR(StripAlpha(*panel), 1, 1e-3f) << "1.5 s after the first change, 0.9 s after the second";
    // Now 1.4 s after the second change, past the second of waiting and the fade as well.
    Advance(0.5f);
    EXPECT_NEAR(StripAlpha(*panel), 0, 1e-3f);
    EXPECT_TRUE(panel->WeaponChanger->activeSelf()) << "hidden by its fade, not switched off";

    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(panel->WeaponChanger->activeSelf()) << "a HUD shown again starts without the strip";
}

TEST_F(Hud, TheStripShowsTheOwnedWeaponsAndMarksTheCurrentOne) {
    ASSERT_NE(panel, nullptr);
    // Listed in the order of the owned flags, so weapon number n is at index n - 1. The entries
    // point to the panel's references, which is why reading one takes two dereferences.
    const Ref<GameObject>* icons[] = {&panel->Pistol_WeaponChanger,   &panel->Shotgun_WeaponChanger,
                                      &panel->Machinegun_WeaponChanger, &panel->Rifle_WeaponChanger,
                                      &panel->Plasmagun_WeaponChanger, &panel->Telegun_WeaponChanger};
    const struct {
        int current;
        int selected;  // the icon tinted as current, 0 for none
    } cases[] = {{3, 3}, {6, 6}, {0, 0}, {9, 0}};
    // The rows run on the same panel, so going from 3 to 6 also proves that the earlier mark is
    // removed. Current values 0 and 9 match no weapon and must leave all six icons unselected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        panel->ShowWeaponChanger({{true, false, true, false, true, true}, c.current});
        for (int n = 1; n <= 6; ++n) {
            GameObject& icon = **icons[n - 1];
            // The owned flags are false in second and fourth place, so exactly those two icons are
            // off.
            EXPECT_EQ(icon.activeSelf(), n != 2 && n != 4) << n;
            const Color tint = icon.GetComponent<Image>()->color();
            EXPECT_EQ(tint, n == c.selected ? panel->Selected_WeaponChanger : panel->Unselected_WeaponChanger) << n;
        }
    }
}

// --- the buttons -------------------------------------------------------------------------

struct RecordingLink : HudLink {
    // Calls are kept in order and with repeats, so a button bound twice shows up as two entries.
    std::vector<std::string> calls;
    void OpenMenu() override { calls.push_back("menu"); }
    void PreviousWeapon() override { calls.push_back("previous"); }
    void NextWeapon() override { calls.push_back("next"); }
    void Arsenal() override { calls.push_back("arsenal"); }
    void GodMode() override { calls.push_back("god"); }
    // The flag is written into the text, so a button that skips the level with the wrong argument
    // fails the comparison too.
    void SkipLevel(bool forget) override { calls.push_back(forget ? "skip, forgetting" : "skip"); }
};

// Notes the requested limits instead of applying them, so the test's own frame rate is left alone.
class GameRootWithLimits : public GameRoot {
public:
    std::vector<int> limits;
    void SetLimitTo30() override { limits.push_back(30); }
    void SetLimitTo60() override { limits.push_back(60); }
};

TEST_F(Hud, EveryButtonDoesItsOneThing) {
    ASSERT_NE(panel, nullptr);
    RecordingLink link;
    // The presses below reach the game through the installed link, so this one receives them
    // instead of a real game.
    HudLink::Install(&link);
    auto* root = world.CreateObject("Game")->AddComponent<GameRootWithLimits>();
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);  // binds again, twice over: each button still acts once
    panel->SetupPanel->SetActive(true);     // where the cheat and frame-rate buttons sit
    const struct {
        Ref<Button> PlayerHudPanel::*button;
        const char* call;
    } cases[] = {{&PlayerHudPanel::MenuButton, "menu"},         {&PlayerHudPanel::PrewWeaponButton, "previous"},
                 {&PlayerHudPanel::NextWeaponButton, "next"},   {&PlayerHudPanel::ArsenalCheatButton, "arsenal"},
                 {&PlayerHudPanel::GodCheatButton, "god"},      {&PlayerHudPanel::LevelCheatButton, "skip, forgetting"}};
    for (const auto& c : cases) {
        link.calls.clear();
        (panel->*c.button)->Press();
        // Comparing the whole list catches a missing call, a wrong one and a second one alike.
        EXPECT_EQ(link.calls, std::vector<std::string>{c.call});
    }
    panel->Fps60->Press();
    panel->Fps30->Press();
    EXPECT_EQ(root->limits, (std::vector<int>{60, 30}));

    panel->FpsCheatButton->Press();
    EXPECT_TRUE(root->ShowFps);
    // The press flips the flag at once, but the counter's visibility follows it in the frame tick,
    // so a frame has to pass before it is read.
    Frame();
    EXPECT_TRUE(panel->FpsCounter->gameObject().activeSelf());
    panel->FpsCheatButton->Press();
    Frame();
    EXPECT_FALSE(panel->FpsCounter->gameObject().activeSelf());
    // The link lives on this function's stack, so it must be taken out before the function
    // returns.
    HudLink::Install(nullptr);
}

// --- the control-setup wizard -------------------------------------------------------------

bool Editing(const std::vector<Ref<UiPositionElement>>& elements) {
    // True for an empty list as well, so it says something only about lists known to have
    // elements.
    return std::all_of(elements.begin(), elements.end(), [](const auto& e) { return e->IsEnable; });
}

TEST_F(Hud, TheSetupWizardPlacesTheButtonsThenTheAreasAndSavesThem) {
    ASSERT_NE(panel, nullptr);
    // Three presses of the same button walk the step from 0 to 1, to 2 and back to 0, and its
    // label names what the next press will do: NEXT, DONE, then EDIT.
    panel->ControlSetupButton->Press();
    EXPECT_EQ(panel->ControllStep, 1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(panel->MenuButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->BlockPanel1->activeSelf());
    EXPECT_TRUE(panel->SetupPanel->activeSelf());
    // The first step is for the buttons alone, so the two joystick areas are out of the way until
    // the second.
    EXPECT_FALSE(panel->PositionJoystick->activeSelf());
    EXPECT_FALSE(panel->RotationJoystick->activeSelf());
    EXPECT_TRUE(Editing(panel->FirstStepButtons));
    EXPECT_EQ(panel->ControlSetupText->text(), "NEXT");

    panel->ControlSetupButton->Press();
    EXPECT_EQ(panel->ControllStep, 2);
    EXPECT_TRUE(panel->PositionJoystick->activeSelf());
    EXPECT_FALSE(panel->FireButton->gameObject().activeSelf()) << "the buttons step aside for the areas";
    EXPECT_TRUE(Editing(panel->SecondStepButtons));
    EXPECT_EQ(panel->ControlSetupText->text(), "DONE");

    // The clock is 0.5 when the wizard ends, yet 1 is expected: finishing sets normal speed
    // outright and does not bring back whatever value it finds.
    Time::SetTimeScale(0.5f);  // something else touched the clock meanwhile
    // Nothing is stored during the two placing steps; the key must appear with the last press, so
    // it is checked on both sides of it.
    EXPECT_FALSE(Prefs::Get().HasKey(UiPositionElement::kPrefsKey));
    panel->ControlSetupButton->Press();
    EXPECT_EQ(panel->ControllStep, 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Prefs::Get().HasKey(UiPositionElement::kPrefsKey));
    EXPECT_TRUE(panel->FireButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->MenuButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->BlockPanel1->activeSelf());
    EXPECT_FALSE(panel->SetupPanel->activeSelf());
    // Both groups must leave edit mode, the second step's and also the first step's, or a finger
    // in play would drag a button instead of pressing it.
    for (const auto& e : panel->FirstStepButtons) EXPECT_FALSE(e->IsEnable);
    for (const auto& e : panel->SecondStepButtons) EXPECT_FALSE(e->IsEnable);
    EXPECT_EQ(panel->ControlSetupText->text(), "EDIT");
}

TEST_F(Hud, AHudHiddenMidSetupEndsItAndGivesTheClockBack) {
    ASSERT_NE(panel, nullptr);
    panel->ControlSetupButton->Press();
    ASSERT_EQ(Time::timeScale(), 0);
    // Without this the world would stay frozen at time scale 0, as the button that ends the wizard
    // is hidden along with the panel.
    panel->gameObject().SetActive(false);  // the menu opened, or the player died
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(panel->ControllStep, 0);
    EXPECT_TRUE(Prefs::Get().HasKey(UiPositionElement::kPrefsKey)) << "what was placed is kept";
    panel->gameObject().SetActive(true);
    // The panel returns in its normal state, not in the step where it was hidden.
    EXPECT_FALSE(panel->BlockPanel1->activeSelf());
    EXPECT_TRUE(panel->MenuButton->gameObject().activeSelf());
}

// --- the safe area -----------------------------------------------------------------------------

TEST_F(Hud, TheSafeAreaInsetsMoveTheHudInward) {
    ASSERT_NE(panel, nullptr);
    // The places are measured before the insets change, so the checks compare shifts and do not
    // depend on the template's exact positions.
    const Rect counters = ScreenRect("Counters"), fire = ScreenRect("TouchControls/FireButton");
    const Rect menu = ScreenRect("MenuButton");
    // The values are left, top, right and bottom, as the checks below show.
    Screen::SetSafeAreaInsets({80, 30, 40, 24});  // a notch on the left, a gesture bar below
    // The new insets take a frame to reach the layout, so the rectangles are read after it.
    Frame();
    EXPECT_FLOAT_EQ(ScreenRect("Counters").xMin(), counters.xMin() + 80);
    // Heights count upward here, so the top inset lowers the upper edge by 30, while the bottom
    // inset raises the fire button's lower edge by 24.
    EXPECT_FLOAT_EQ(ScreenRect("Counters").yMax(), counters.yMax() - 30);
    EXPECT_FLOAT_EQ(ScreenRect("TouchControls/FireButton").xMax(), fire.xMax() - 40);
    EXPECT_FLOAT_EQ(ScreenRect("TouchControls/FireButton").yMin(), fire.yMin() + 24);
    EXPECT_FLOAT_EQ(ScreenRect("MenuButton").xMax(), menu.xMax() - 40);
}

}  // namespace
