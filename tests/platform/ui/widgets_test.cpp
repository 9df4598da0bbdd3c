/*
 * Plays pointer samples through buttons, sliders and toggles and checks their values, events and
 * drawn colours, then checks the order and alpha of the batch. Each widget fixture builds its
 * parts in screen pixels, so a pointer position can be compared with an element's area directly. A
 * press and its release go in separate frames, and ui->batch() is read after a Frame() has built
 * it. The listeners append to `changes`, which lets a test check both how many events came and in
 * what order.
 */
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::Finger;
using engine::testing::Mouse;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

// Anchors and pivot at the bottom left make the numbers plain pixels on the unscaled canvas:
// Area(100, 100, 200, 100) spans (100, 100) to (300, 200).
Place Area(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }
Place Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

// --- button -------------------------------------------------------------

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        GameObject* go = Box("Button", Area(100, 100, 200, 100));
        button = go->AddComponent<Button>();
        image = go->GetComponent<Image>();
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.8f, 0.8f, 0.8f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
        // Without a fade, a tint is complete in the frame that changes the state, so the tests can
        // check it after one Frame().
        colors.fadeDuration = 0;
        button->SetColors(colors);
        image->SetColor({1, 0, 1, 1});
    }
    // The button's image supplies the first quad; at() throws if the batch is empty, rather than
    // reading past its end.
    Color Drawn() const { return ui->batch().quads().at(0).color; }
    Button* button;
    Image* image;
};

TEST_F(ButtonTest, ListenersCanBeAddedAndRemoved) {
    int a = 0, b = 0;
    // The address is the key by which Remove() finds the listener again. The first click counts
    // for both, the second for b alone, and the third, on the disabled button, for neither.
    button->onClick.Add(&a, [&] { ++a; });
    button->onClick.Add(&b, [&] { ++b; });
    auto click = [&] {
        Frame({Finger(0, {150, 150})});
        Frame({Finger(0, {150, 150}, false)});
    };
    click();
    button->onClick.Remove(&a);
    click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    button->SetInteractable(false);
    click();
    EXPECT_EQ(b, 2);
}

// The frames form one sequence, each starting from the state the last one left. The tint
// multiplies the image's colour, so magenta pressed at 0.5 is drawn as (0.5, 0, 0.5, 1), and a
// held press keeps that tint outside the button until the release.
TEST_F(ButtonTest, TintFollowsTheState) {
    const Color base{1, 0, 1, 1};
    Frame({Mouse({50, 50})});
    ExpectColor(Drawn(), base, "normal");
    Frame({Mouse({150, 150})});
    ExpectColor(Drawn(), base * Color{0.8f, 0.8f, 0.8f, 1}, "highlighted");
    Frame({Mouse({150, 150}, true)});
    ExpectColor(Drawn(), base * Color{0.5f, 0.5f, 0.5f, 1}, "pressed");
    Frame({Mouse({50, 50}, true)});
    ExpectColor(Drawn(), base * Color{0.5f, 0.5f, 0.5f, 1}, "pressed while dragged away");
    Frame({Mouse({50, 50})});
    ExpectColor(Drawn(), base, "released outside");
    button->SetInteractable(false);
    Frame({Mouse({150, 150})});
    ExpectColor(Drawn(), base * Color{0.2f, 0.2f, 0.2f, 0.5f}, "disabled, even under the pointer");
}

TEST_F(ButtonTest, TintFadesOverUnscaledTime) {
    ColorBlock colors = button->colors();
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    image->SetColor(Color::White());
    world.time().timeScale = 0;  // a paused game still animates its menus
    // A fade of 0.1 s lasts 6 frames of 1/60 s. The first frame starts it and the next three
    // advance it, so the tint is halfway from 1 to 0.5, at 0.75. The white image makes the drawn
    // colour equal to the tint.
    Frame({Mouse({150, 150}, true)});
    Frame({Mouse({150, 150}, true)});
    Frame({Mouse({150, 150}, true)});
    Frame({Mouse({150, 150}, true)});
    ExpectColor(Drawn(), {0.75f, 0.75f, 0.75f, 1}, "halfway to pressed after 3 of 6 frames");
}

// --- slider -------------------------------------------------------------

class SliderTest : public UiFixture {
protected:
    // The slider spans x 100 to 300, and both areas stretch over it, so 200 px cover the full
    // range. The handle is 20 px wide and is placed by its centre.
    SliderTest() {
        GameObject* go = Box("Slider", Area(100, 100, 200, 20));
        GameObject* fillArea = Element("Fill Area", Stretch(), go);
        fill = Box("Fill", Stretch(), fillArea)->GetComponent<RectTransform>();
        GameObject* handleArea = Element("Handle Slide Area", Stretch(), go);
        handle = Box("Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}}, handleArea)->GetComponent<RectTransform>();
        slider = go->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.Add(this, [this](float v) { changes.push_back(v); });
    }
    void Tap(Vec2 p) {
        Frame({Finger(0, p)});
        Frame({Finger(0, p, false)});
    }
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressingSetsTheValueAndMovesFillAndHandle) {
    // (150 - 100) / 200 = 0.25. The press reports the value, and the release at the same point
    // must not report it again.
    Tap({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(changes, std::vector<float>{0.25f});
    ui->Layout();
    EXPECT_FLOAT_EQ(fill->worldRect().width, 50);
    EXPECT_FLOAT_EQ(handle->worldCenter().x, 150);
}

TEST_F(SliderTest, DraggingTheHandleMovesItWithoutAJump) {
    slider->SetValue(0.5f);
    changes.clear();
    // At 0.5 the handle covers x 190 to 210, so this press grabs it and keeps the 5 px offset.
    // Dragging to 255 then puts its centre at 250, which is 0.75.
    Frame({Finger(0, {205, 110})});  // 5 px right of the handle's centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Frame({Finger(0, {255, 110})});
    Frame({Finger(0, {255, 110}, false)});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(changes, std::vector<float>{0.75f});
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
    // From 0 to 10, 0.27 gives 2.7, or 3 in whole numbers. Right to left, a press at 0.25 from the
    // left is 0.75 of the way from the start: -1 + 0.75 * 2 = 0.5.
    const struct {
        float min, max;
        bool whole;
        SliderDirection direction;
        float pressAt, releaseAt;  // fractions of the width from the left
        float expected;
    } cases[] = {
        {0, 10, false, SliderDirection::LeftToRight, 0.27f, 0.27f, 2.7f},
        {0, 10, true, SliderDirection::LeftToRight, 0.27f, 0.27f, 3},
        {-1, 1, false, SliderDirection::RightToLeft, 0.25f, 0.25f, 0.5f},
        {0, 1, false, SliderDirection::LeftToRight, 0.5f, 1.5f, 1},  // dragged past the end
    };
    for (const auto& c : cases) {
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetDirection(c.direction);
        // Starting from the minimum keeps the handle away from the press, which would otherwise
        // grab it instead of setting the value. In the first row the handle is centred at 100 and
        // the press is at 154.
        slider->SetValueWithoutNotify(c.min);
        Frame({Finger(0, {100 + 200 * c.pressAt, 110})});
        Frame({Finger(0, {100 + 200 * c.releaseAt, 110})});
        Frame({Finger(0, {100 + 200 * c.releaseAt, 110}, false)});
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f) << c.pressAt << " to " << c.releaseAt;
    }
}

TEST_F(SliderTest, ValuesFromCodeAreConstrainedAndMayStayQuiet) {
    slider->SetValueWithoutNotify(0.4f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // The value is clamped to the maximum of 1 before the event, so listeners receive 1 and not 7.
    slider->SetValue(7);
    EXPECT_EQ(changes, std::vector<float>{1});
    slider->SetValue(1);  // unchanged: no event
    EXPECT_EQ(changes.size(), 1u);
    slider->SetInteractable(false);
    Tap({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

// --- toggle -------------------------------------------------------------

class ToggleTest : public UiFixture {
protected:
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr) {
        GameObject* go = Box(name, Area(x, 100, 50, 50));
        Image* check = Box(name + "Check", Stretch(), go)->GetComponent<Image>();
        Toggle* t = go->AddComponent<Toggle>();
        // With no transition the graphic's tint changes at once, so its alpha can be checked right
        // after a tap.
        t->SetToggleTransition(ToggleTransition::None);
        t->SetGraphic(check);
        t->SetGroup(group);
        // Added after SetGroup(), so this listener misses events from the toggle's own joining;
        // toggles made earlier are already listening. The name is captured by value because the
        // listener outlives this call.
        t->onValueChanged.Add(this, [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    void Tap(Vec2 p) {
        Frame({Finger(0, p)});
        Frame({Finger(0, p, false)});
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsAndTheGraphicShowsTheState) {
    Toggle* t = MakeToggle("T", 100);
    Graphic* check = t->graphic();
    EXPECT_FLOAT_EQ(check->tint(0).a, 1);
    Tap({125, 125});
    EXPECT_FALSE(t->isOn());
    EXPECT_FLOAT_EQ(check->tint(0).a, 0);
    // The graphic must follow a quiet change as well, while the list of events keeps just the
    // tap's entry.
    t->SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(check->tint(0).a, 1);
    EXPECT_EQ(changes, std::vector<std::string>{"T off"});
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    auto* group = Element("Group")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 100, group);
    Toggle* b = MakeToggle("B", 200, group);  // on as well: the newcomer wins
    EXPECT_FALSE(a->isOn());
    // Drops what A reported when B joined, so the list below holds the tap's events alone.
    changes.clear();

    Tap({125, 125});
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // The toggle that gives way reports before the one that takes over.
    EXPECT_EQ(changes, (std::vector<std::string>{"B off", "A on"}));
    Tap({125, 125});
    EXPECT_TRUE(a->isOn()) << "the last one on stays on";

    // The same tap that was refused a moment ago now switches A off and leaves the group with none
    // on.
    group->SetAllowSwitchOff(true);
    Tap({125, 125});
    EXPECT_FALSE(group->AnyTogglesOn());
}

// --- groups and drawing order --------------------------------------------

using DrawingOrder = UiFixture;

// The red values serve as labels, so their order in the batch is the drawing order: a parent
// before its child, then the next sibling. The inactive box adds no quad.
TEST_F(DrawingOrder, CanvasesBySortingOrderThenHierarchy) {
    Canvas* over = MakeCanvas("Over", 1);  // created first, drawn last
    Box("O", Stretch(), &over->gameObject())->GetComponent<Image>()->SetColor({0.9f, 0, 0, 1});
    GameObject* first = Box("First", Area(0, 0, 10, 10));
    first->GetComponent<Image>()->SetColor({0.1f, 0, 0, 1});
    Box("FirstChild", Area(0, 0, 5, 5), first)->GetComponent<Image>()->SetColor({0.2f, 0, 0, 1});
    Box("Second", Area(0, 0, 10, 10))->GetComponent<Image>()->SetColor({0.3f, 0, 0, 1});
    Box("Hidden", Area(0, 0, 10, 10))->SetActive(false);
    Canvas* under = MakeCanvas("Under", -1);
    Box("U", Stretch(), &under->gameObject())->GetComponent<Image>()->SetColor({0.05f, 0, 0, 1});

    int sunk = 0;
    // The sum also catches a repeated delivery: a second batch in the same frame would make it 10.
    ui->SetSink([&](const UiBatch& b) { sunk += static_cast<int>(b.quads().size()); });
    Frame();
    std::vector<float> reds;
    for (const UiQuad& q : ui->batch().quads()) reds.push_back(q.color.r);
    EXPECT_EQ(reds, (std::vector<float>{0.05f, 0.1f, 0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(sunk, 5);

    // The batch is in top-left pixels: the bottom-left box's top edge is 10 px above the bottom.
    const UiQuad& firstQuad = ui->batch().quads()[1];
    EXPECT_EQ(firstQuad.corners[0], (Vec2{0, 590}));
    EXPECT_EQ(firstQuad.corners[2], (Vec2{10, 600}));
}

TEST_F(DrawingOrder, GroupAlphaMultipliesEveryDescendant) {
    GameObject* outer = Element("Outer", Stretch());
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("Inner", Stretch(), outer);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->GetComponent<Image>()->SetColor({1, 1, 1, 0.8f});
    GameObject* free = Box("Free", Stretch(), inner);
    free->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Frame();
    ASSERT_EQ(ui->batch().quads().size(), 2u);
    // 0.5 * 0.5 * 0.8 = 0.2. Outer has no image, so Inner is the first quad; Free ignores the
    // groups above it and keeps its full alpha.
    EXPECT_FLOAT_EQ(ui->batch().quads()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(ui->batch().quads()[1].color.a, 1);

    // Zero here takes Inner's alpha to zero too, so its quad drops out, while Free is still drawn.
    outer->GetComponent<CanvasGroup>()->SetAlpha(0);
    Frame();
    EXPECT_EQ(ui->batch().quads().size(), 1u) << "invisible quads are not sent";
}

}  // namespace
