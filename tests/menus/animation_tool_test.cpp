// The UI animation tool on elements built in code: a button's press, fades
// that start where they stand, restarts, loops, subscriptions, and the fader.

#include "menus/animation_tool.h"
#include "menus/custom_animation.h"
#include "menus/fader.h"
#include "menus/menu_panel.h"
#include "menus/register.h"

#include "../platform/ui/ui_fixture.h"
#include "core/registrar.h"
#include "platform/scene/template_builder.h"
#include "platform/tween/tween.h"
#include "platform/ui/register.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

// The goal is another RectTransform used as a marker, whose geometry is the end state. A duration
// of 0 makes the step a snap, which is how the press sets its starting point.
AnimationElement Move(RectTransform* goal, float duration, std::string complete = "") {
    AnimationElement e;
    e.Geometry = true;
    e.TransformGoal = goal;
    e.Duration = duration;
    e.CompleteAction = std::move(complete);
    return e;
}

AnimationElement Fade(float goal, float duration, std::string complete = "") {
    AnimationElement e;
    e.Fade = true;
    e.FadeGoalValue = goal;
    e.Duration = duration;
    e.CompleteAction = std::move(complete);
    return e;
}

struct Tool : UiFixture {
    Tool() { InstallTweens(world); }

    // A 100 x 50 element with its group, rest and grown markers beside it,
    // and a tool whose groups `groups` builds; built asleep, then woken.
    AnimationTool* Make(const std::function<std::vector<AnimationGroup>(RectTransform* rest, RectTransform* grown)>& groups) {
        element = Box("Element", Place{.size = {100, 50}});
        group = element->AddComponent<CanvasGroup>();
        rest = Element("Element_Anim0", Place{.size = {100, 50}})->GetComponent<RectTransform>();
        grown = Element("Element_Anim1", Place{.size = {100, 50}})->GetComponent<RectTransform>();
        grown->transform().SetLocalScale({1.4f, 1.4f, 1});
        // Asleep while being filled in: on an active element the tool would be enabled as soon as
        // it is added, with no targets or groups yet.
        element->SetActive(false);
        AnimationTool* tool = element->AddComponent<AnimationTool>();
        tool->RectTarget = element->GetComponent<RectTransform>();
        tool->CanvasGroupTarget = group;
        tool->AnimationGroups = groups(rest, grown);
        element->SetActive(true);
        return tool;
    }

    // The standard press: snap to rest, grow, shrink back and fire "Complete".
    AnimationTool* Press() {
        return Make([](RectTransform* rest, RectTransform* grown) {
            AnimationGroup press;
            press.Name = "Press";
            // Element times add up: 0 + 0.1 + 0.1 puts Complete at 0.2 seconds, the figure the
            // waits in the press tests are built around.
            press.Animations = {Move(rest, 0), Move(grown, 0.1f), Move(rest, 0.1f, "Complete")};
            return std::vector{press};
        });
    }

    float Scale() const { return element->transform().localScale().x; }
    void Seconds(float s) {
        // Runs whole frames at 60 to the second, rounded to the nearest: 0.12 gives 7.2 and so 7
        // frames. Without the added half, a product falling just short of a whole number would
        // lose a frame.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Frame();
    }

    GameObject* element = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rest = nullptr;
    RectTransform* grown = nullptr;
    log::Capture log;
};

// Six frames reach the peak and seven more pass the 0.2 second end. The last half second is there
// to catch a second firing. Subscribing after the play call is early enough, since Complete is
// still 0.2 seconds away.
TEST_F(Tool, PressGrowsShrinksAndFiresCompleteOnceAtTheEnd) {
    AnimationTool* tool = Press();
    int completes = 0;
    tool->PlayAnimationGroup("Press")->SubscribeToAction("Complete", [&] { ++completes; });
    Seconds(0.1f);
    EXPECT_NEAR(Scale(), 1.4f, 0.05f);
    EXPECT_EQ(completes, 0);
    Seconds(0.12f);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    EXPECT_EQ(completes, 1);
    Seconds(0.5f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Tool, ReplayingMidwayRestartsFromTheCapturedStateAndDropsTheOldRun) {
    AnimationTool* tool = Press();
    int completes = 0;
    tool->SubscribeToAction("Complete", [&] { ++completes; });
    tool->PlayAnimationGroup("Press");
    Seconds(0.15f);  // shrinking
    tool->PlayAnimationGroup("Press");
    EXPECT_NEAR(Scale(), 1, 1e-4f);  // back at rest at once
    Seconds(0.1f);
    EXPECT_NEAR(Scale(), 1.4f, 0.05f);  // growing again, not shrinking on
    EXPECT_EQ(completes, 0);
    Seconds(0.15f);
    EXPECT_EQ(completes, 1);
}

// A name holds one callback and a later one for it is ignored, so 'b' does not run at first.
// Switching the element off and on drops 'a': the second play adds only 'b' to the list.
TEST_F(Tool, TheFirstSubscriptionHoldsUntilTheToolIsEnabledAgain) {
    AnimationTool* tool = Press();
    std::vector<char> ran;
    tool->SubscribeToAction("Complete", [&] { ran.push_back('a'); });
    tool->SubscribeToAction("Complete", [&] { ran.push_back('b'); });
    tool->PlayAnimationGroup("Press");
    Seconds(0.3f);
    EXPECT_EQ(ran, std::vector<char>{'a'});

    element->SetActive(false);
    element->SetActive(true);
    tool->SubscribeToAction("Complete", [&] { ran.push_back('b'); });
    tool->PlayAnimationGroup("Press");
    Seconds(0.3f);
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
}

TEST_F(Tool, AFadeInStartsFromHiddenWithoutAFlash) {
    AnimationTool* tool = Make([](RectTransform*, RectTransform*) {
        AnimationGroup show;
        show.Name = "Show";
        show.Animations = {Fade(0, 0), Fade(1, 0.3f, "Shown")};
        return std::vector{show};
    });
    bool shown = false;
    tool->PlayAnimationGroup("Show")->SubscribeToAction("Shown", [&] { shown = true; });
    std::vector<float> alphas;
    for (int i = 0; i < 24; ++i) {
        Frame();
        alphas.push_back(group->alpha());
    }
    // A flash would show here as a high alpha. At an even pace 0.3 seconds is 18 frames, so the
    // first two values would be near 0.06 and 0.11, inside these bounds.
    EXPECT_LT(alphas[0], 0.1f);
    EXPECT_LT(alphas[1], 0.15f);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i] + 1e-5f, alphas[i - 1]) << i;
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    EXPECT_TRUE(shown);
}

// A panel's title hangs from the top of the screen. Loaded from content, it
// is woken before its first layout; its fades must leave it there, visit
// after visit.
TEST_F(Tool, AFadeLeavesATitleFromContentWhereItHangs) {
    RegisterUiTypes();
    Registrar registrar;
    RegisterMenus(registrar);
    GameObject* panel = InstantiateDescription(Json::parse(R"({
        "name": "Panel",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "MenuPanel", "LogoAnim": "Title"}],
        "children": [{
            "name": "Title",
            "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -18], "sizeDelta": [400, 80]},
                {"type": "CanvasGroup"},
                {"type": "AnimationTool", "RectTarget": "Title", "CanvasGroupTarget": "Title", "AnimationGroups": [
                    {"Name": "Show", "Animations": [{"Fade": true, "FadeGoalValue": 0},
                                                    {"Fade": true, "FadeGoalValue": 1, "Duration": 0.2}]},
                    {"Name": "Hide", "ForceFirstAnimation": false,
                     "Animations": [{"Fade": true, "FadeGoalValue": 0, "Duration": 0.2}]}]}
            ]}]})"), "panel", &canvas->transform());
    GameObject* title = &panel->transform().Find("Title")->gameObject();
    Seconds(0.3f);
    auto top = [&] { return title->GetComponent<RectTransform>()->worldRect().yMax(); };
    // Anchor and pivot both sit at the top edge, so an anchored y of -18 puts the title's top 18
    // below the screen's.
    EXPECT_FLOAT_EQ(top(), engine::testing::kScreenHeight - 18);
    // Two visits, because a wrong place captured when the title is enabled again might show only
    // on the next round.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        panel->GetComponent<MenuPanel>()->PlayHideAnimations(nullptr);
        Seconds(0.3f);
        panel->SetActive(false);
        panel->SetActive(true);  // shows itself
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(top(), engine::testing::kScreenHeight - 18);
    }
}

TEST_F(Tool, ALoopRestartsAndAnElementWithNothingToDoHoldsItsGroup) {
    int passes = 0, stuckAfter = 0;
    AnimationTool* tool = Make([](RectTransform*, RectTransform*) {
        AnimationGroup loop;
        loop.Name = "Pulse";
        loop.Loop = true;
        loop.ForceFirstAnimation = false;
        loop.Animations = {Fade(0.5f, 0.1f, "Pass")};
        AnimationGroup stuck;
        stuck.Name = "Stuck";
        // The middle element has neither Geometry nor Fade set, so nothing ends it and the group
        // stays there: After, which would otherwise fire at once, is not reached.
        stuck.Animations = {Fade(0.2f, 0), AnimationElement{}, Fade(1, 0, "After")};
        return std::vector{loop, stuck};
    });
    tool->SubscribeToAction("Pass", [&] { ++passes; })->SubscribeToAction("After", [&] { ++stuckAfter; });
    tool->PlayAnimationGroup("Pulse");
    Seconds(0.55f);
    // 33 frames at 6 a pass make five full passes at best; asking for four leaves room for frames
    // spent on restarting.
    EXPECT_GE(passes, 4);
    tool->StopAnimationGroup("Pulse");
    // Counted after the stop: half a second more of looping would have added several passes.
    const int stopped = passes;
    tool->PlayAnimationGroup("Stuck");
    Seconds(0.5f);
    EXPECT_EQ(passes, stopped);
    EXPECT_EQ(stuckAfter, 0);
}

TEST_F(Tool, AForcedMoveEndsOnceWithAllFourValuesSet) {
    int ends = 0;
    AnimationTool* tool = Make([](RectTransform*, RectTransform* grown) {
        AnimationGroup jump;
        jump.Name = "Jump";
        AnimationElement e = Move(grown, 1, "End");
        e.Name = "Big";
        jump.Animations = {e};
        return std::vector{jump};
    });
    // The marker is changed after the tool has woken, so the jump must use the goal's values as
    // they are when it is asked for, not a copy taken on enable.
    grown->SetSizeDelta({140, 70});
    grown->transform().SetLocalPosition({30, 40, 0});
    tool->SubscribeToAction("End", [&] { ++ends; });
    // Puts the named element at its end before the call returns, completion included. The 1.2
    // second wait below outlasts its 1 second duration, to show that no tween was left running to
    // fire End again.
    tool->SetAnimationState("Jump", "Big");
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(Scale(), 1.4f, 1e-4f);
    EXPECT_EQ(element->GetComponent<RectTransform>()->sizeDelta(), (Vec2{140, 70}));
    EXPECT_NEAR(element->transform().localPosition().x, 30, 1e-4f);
    Seconds(1.2f);
    EXPECT_EQ(ends, 1);
}

TEST_F(Tool, UnknownGroupsAndEmptyGroupsAreReported) {
    AnimationTool* tool = Make([](RectTransform*, RectTransform*) {
        AnimationGroup empty;
        empty.Name = "Empty";
        return std::vector{empty};
    });
    tool->PlayAnimationGroup("Missing");
    tool->PlayAnimationGroup("Empty");
    EXPECT_TRUE(log.Contains("no group 'Missing'"));
    EXPECT_TRUE(log.Contains("> Animations count is empty"));
}

TEST_F(Tool, FaderShowsAndHidesWithInteraction) {
    GameObject* panel = Box("Panel");
    CanvasGroup* g = panel->AddComponent<CanvasGroup>();
    g->SetAlpha(0);
    Fader fader(g, 0.5f, Ease::InOutSine);
    bool shown = false;
    fader.Show([&] { shown = true; });
    // InOutSine is symmetric, so half of the 0.5 seconds gives half the alpha, with the callback
    // still due. The next 0.3 seconds pass the end.
    Seconds(0.25f);
    EXPECT_NEAR(g->alpha(), 0.5f, 0.1f);
    EXPECT_FALSE(shown);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(g->alpha(), 1);
    EXPECT_TRUE(shown && g->interactable() && g->blocksRaycasts());
    fader.Hide();
    Seconds(0.1f);
    // The hide had 0.4 seconds left. The 0.6 second wait outlasts it, so a surviving completion
    // would have switched raycasts off by the time they are checked.
    fader.Show();  // kills the hide: no hide completion later
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(g->alpha(), 1);
    EXPECT_TRUE(g->blocksRaycasts());
    fader.Hide();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(g->alpha(), 0);
    EXPECT_FALSE(g->interactable() || g->blocksRaycasts());
}

TEST_F(Tool, EntranceEffectsPlayEachTimeTheElementIsEnabled) {
    GameObject* go = Box("Card", Place{.size = {100, 50}});
    go->AddComponent<CanvasGroup>();
    go->transform().SetLocalPosition({40, 0, 0});
    // Off before the component is added, so the effects start on the enable below with these
    // settings and not with the defaults.
    go->SetActive(false);
    auto* entrance = go->AddComponent<NewMenu::CustomAnimation>();
    entrance->fadeInOutEnable = true;
    entrance->fadeInOutDuration = 0.2f;
    entrance->fadeOutWait = 0.2f;
    entrance->fadeInDisable = true;
    entrance->scaleEnable = true;
    entrance->scaleFromPercent = 50;
    entrance->scaleDuration = 0.2f;
    entrance->moveEnable = true;
    entrance->positionStart = {-60, 0, 0};
    entrance->moveDuration = 0.2f;
    // Enabling applies the start values at once: alpha 0, half scale from 50 percent, x at -60.
    // The place it stood at, 40, is where the move ends.
    go->SetActive(true);
    CanvasGroup* g = go->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(g->alpha(), 0);
    EXPECT_NEAR(go->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(go->transform().localPosition().x, -60, 1e-4f);
    Seconds(0.25f);
    EXPECT_NEAR(g->alpha(), 1, 0.02f);
    EXPECT_NEAR(go->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(go->transform().localPosition().x, 40, 1e-4f);
    // Fade in, wait and fade out take 0.2 seconds each, 0.6 in all. The checks at 0.25 seconds
    // fall in the wait and the one at 0.75 after the end, when fadeInDisable has switched the
    // object off.
    Seconds(0.5f);
    EXPECT_FALSE(go->activeSelf()) << "faded out and switched off";
    go->SetActive(true);
    EXPECT_FLOAT_EQ(g->alpha(), 0) << "again on the next enable";
}

}  // namespace
