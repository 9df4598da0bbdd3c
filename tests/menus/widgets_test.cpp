// The small widgets of the menus on elements built in code, and the dialog
// from its template: the selector skips what cannot be used, the hover
// feedback returns the label to its colour, a hidden dialog shows afresh.

#include "menus/panel_fit.h"
#include "menus/pop_up_dialog.h"
#include "menus/register.h"
#include "menus/select_ui_sound.h"
#include "menus/switch_menu_selector.h"

#include "../platform/ui/ui_fixture.h"
#include "core/registrar.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Mouse;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

struct Widgets : UiFixture {
    Widgets() {
        InstallTweens(world);
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        RegisterUiTypes();
        Registrar r;
        RegisterMenus(r);
    }
    // A button with a label and a hidden highlight, at `y`.
    Button* MakeButton(const std::string& name, float y) {
        GameObject* go = Box(name, Place{.position = {0, y}, .size = {200, 50}});
        Button* b = go->AddComponent<Button>();
        GameObject* label = Element("Label", Place{.size = {180, 40}}, go);
        label->AddComponent<Text>()->SetColor({0.9f, 0.8f, 0.7f, 1});
        Element("Highlight", Place{}, go)->SetActive(false);
        return b;
    }
    static bool Lit(Button* b) { return b->transform().Find("Highlight")->gameObject().activeSelf(); }
    log::Capture log;
};

TEST_F(Widgets, TheSelectorWalksPastWhatCannotBeUsed) {
    Button* a = MakeButton("A", 100);
    Button* b = MakeButton("B", 0);
    Button* c = MakeButton("C", -100);
    c->gameObject().SetActive(false);
    GameObject* host = Element("Selector");
    host->SetActive(false);
    auto* selector = host->AddComponent<SwitchMenuSelector>();
    for (Button* button : {a, b, c}) {
        SwitchMenuSelector::SwitchButton e;
        e.Name = button->gameObject().name();
        e.button = button;
        e.HighlightObject = &button->transform().Find("Highlight")->gameObject();
        selector->MenuButtons.push_back(e);
    }
    host->SetActive(true);
    Frame();
    EXPECT_TRUE(Lit(a));
    selector->NextButton();  // up from the first: round to the last, which is hidden, so the one before it
    EXPECT_EQ(selector->CurrentButton, 1);
    EXPECT_FALSE(Lit(a));
    EXPECT_TRUE(Lit(b));
    selector->PreviousButton();  // down: C is hidden, round to A
    EXPECT_EQ(selector->CurrentButton, 0);
    EXPECT_TRUE(Lit(a) && !Lit(b));

    b->SetInteractable(false);
    a->SetInteractable(false);
    selector->PreviousButton();  // nothing usable: the walk stops after one round
    EXPECT_FALSE(Lit(b));
}

TEST_F(Widgets, HoverFeedbackReturnsTheLabelToItsColour) {
    Button* b = MakeButton("Hover", 0);
    auto* hover = b->gameObject().AddComponent<SelectUiSound>();
    hover->setOldColorCurrent = true;
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    Text* label = b->GetComponentInChildren<Text>();
    const Color rest = label->color();
    Frame({Mouse({400, 300})});
    EXPECT_EQ(label->color(), SelectUiSound::kHover);
    Frame({Mouse({700, 550})});
    EXPECT_EQ(label->color(), rest);
}

TEST_F(Widgets, AHiddenDialogShowsAFreshWindow) {
    PopUpDialog dialog;
    int yes = 0;
    dialog.Show("Save here?", "NO", "YES", nullptr, [&] { ++yes; });
    PopUpDialog_Panel* first = dialog.Window();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DialogText->text(), "Save here?");
    EXPECT_EQ(first->Button2->GetComponentInChildren<Text>()->text(), "YES");
    first->Button2->Press();
    EXPECT_EQ(yes, 1);
    Ref<PopUpDialog_Panel> gone(first);
    dialog.Hide();
    EXPECT_FALSE(dialog.isShow);
    Frame();
    EXPECT_FALSE(gone) << "the window is destroyed";
    dialog.Show("Load this?", "NO", "YES", nullptr, nullptr);
    ASSERT_TRUE(dialog.Window());
    EXPECT_EQ(dialog.Window()->DialogText->text(), "Load this?");
    EXPECT_TRUE(dialog.isShow);
}

// A landscape layout on rooms of every shape: left alone where it has room,
// shrunk and grown back to cover a narrow one, one centred block when capped;
// and fitted again when the room changes.
TEST_F(Widgets, APanelStaysWholeAndCoversItsRoomOnEveryShape) {
    const struct {
        Vec2 room;
        float maxHeight;
        Vec2 screenSize;  // the panel as drawn
    } cases[] = {
        {{1280, 720}, 0, {1280, 720}},
        {{550, 1200}, 0, {550, 1200}},
        {{550, 1200}, 760, {550, 380}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room.x << " x " << c.room.y << " cap " << c.maxHeight);
        GameObject* room = Element("Room", Place{.size = c.room});
        GameObject* panel = Element("Panel", Place{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, room);
        panel->SetActive(false);
        panel->AddComponent<PanelFit>()->maxHeight = c.maxHeight;
        panel->SetActive(true);
        const Rect drawn = panel->GetComponent<RectTransform>()->worldRect();
        EXPECT_NEAR(drawn.width, c.screenSize.x, 0.5f);
        EXPECT_NEAR(drawn.height, c.screenSize.y, 0.5f);
        EXPECT_NEAR(panel->GetComponent<RectTransform>()->rect().width, std::max(c.room.x, 1100.f), 0.5f)
            << "laid out at least as wide as it needs";
        world.DestroyImmediate(room);
    }
    GameObject* room = Element("Room", Place{.size = {550, 1200}});
    GameObject* panel = Element("Panel", Place{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, room);
    panel->AddComponent<PanelFit>();
    Frame();
    room->GetComponent<RectTransform>()->SetSizeDelta({1280, 720});  // turned to landscape
    Frame();
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->worldRect().width, 1280, 0.5f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
}

}  // namespace
