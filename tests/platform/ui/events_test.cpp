/*
 * Tests how pointers find UI elements and which events these then get. HitTest lays out
 * overlapping boxes and asks for the topmost one at a point; Routing feeds samples frame by frame
 * and compares the log that its recorders share with an exact sequence. Because the recorders of a
 * test write to the same log, the order between elements is checked along with the events
 * themselves. Coordinates count from the bottom-left corner with y up.
 */
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui_fixture.h"

#include <stdexcept>

using namespace engine;
using engine::testing::Place;
using engine::testing::Finger;
using engine::testing::Mouse;
using engine::testing::UiFixture;

namespace {

using Log = std::vector<std::string>;

// Writes "Object.event" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Keeps a reference, so the log has to outlive every call to the handlers.
    explicit Recorder(Log& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    // Handled but not written, so the expected sequences leave it out.
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    // lastDelta is overwritten by each drag, so it holds the movement of the latest one and not
    // the sum.
    void OnDrag(PointerEventData& e) override { Note("drag"), lastDelta = e.delta; }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }

    Vec2 lastDelta;

private:
    void Note(const char* what) { log_.push_back(gameObject().name() + "." + what); }
    Log& log_;
};

// Anchors and pivot all sit at the bottom-left corner, so x and y place the box's own bottom-left
// corner within its parent, and w and h are its size.
Place Area(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

// --- hit test -------------------------------------------------------------

class HitTest : public UiFixture {
protected:
    HitTest() {
        // Anchored from corner to corner with no extra size, so it fills the canvas and catches
        // whatever the other boxes let through.
        Box("Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        Box("Left", Area(0, 0, 200, 600));
        Box("Front", Area(300, 200, 200, 200));
        // Front covers x 300 to 500 and this box 450 to 550, so the point 480, 300 lies in both.
        Box("Over", Area(450, 250, 100, 100));  // a later sibling over Front's right edge

        GameObject* faded = Box("Faded", Area(600, 450, 100, 100));
        faded->AddComponent<CanvasGroup>()->SetAlpha(0);
        // Fills the faded group, so the hit goes to the child, and the alpha of 0 it is tested
        // with comes from its parent.
        Box("FadedChild", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, faded);

        GameObject* through = Box("PassThrough", Area(600, 50, 100, 100));
        through->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

        GameObject* locked = Box("Locked", Area(50, 450, 100, 100));
        locked->AddComponent<CanvasGroup>()->SetInteractable(false);
        locked->AddComponent<Button>()->onClick.Add(this, [this] { ++lockedClicks; });

        // Switches off the image alone, while the next box is inactive as a whole object.
        Box("Disabled", Area(650, 250, 100, 100))->GetComponent<Image>()->SetEnabled(false);
        Box("Inactive", Area(250, 450, 100, 100))->SetActive(false);
        Box("NoTarget", Area(250, 50, 100, 100))->GetComponent<Image>()->SetRaycastTarget(false);

        // Canvas order beats creation order.
        Canvas* top = MakeCanvas("TopCanvas", 5);
        // In the same place as Low's box and created before it, so if the later one were on top,
        // Low would win.
        Box("Top", Area(220, 250, 60, 100), &top->gameObject());
        Canvas* low = MakeCanvas("LowCanvas", -5);
        Box("Low", Area(220, 250, 60, 100), &low->gameObject());
        // The table test raycasts without running a frame, so the rectangles have to be computed
        // here.
        ui->Layout();
    }
    int lockedClicks = 0;
};

TEST_F(HitTest, TopmostTargetUnderThePoint) {
    const struct {
        Vec2 point;
        const char* expected;  // "" for nothing
        const char* why;
    } cases[] = {
        {{100, 300}, "Left", "over the full-screen back"},
        {{400, 300}, "Front", "alone"},
        {{480, 300}, "Over", "later sibling on top"},
        {{650, 500}, "FadedChild", "a group at alpha 0 still blocks"},
        {{650, 100}, "Back", "a group that does not block raycasts"},
        {{100, 500}, "Locked", "a group that is not interactable still blocks"},
        {{700, 300}, "Back", "a disabled image"},
        {{300, 500}, "Back", "an inactive object"},
        {{300, 100}, "Back", "raycast target off"},
        {{250, 300}, "Top", "the canvas of higher sorting order"},
        {{-10, 300}, "", "off screen"},
    };
    for (const auto& c : cases) {
        GameObject* hit = ui->Raycast(c.point);
        EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.why;
    }
    // The whole stack at one point, from front to back: Over, Front, Back.
    const auto all = ui->RaycastAll({480, 300});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->name(), "Front");
    EXPECT_EQ(all[2]->name(), "Back");
}

TEST_F(HitTest, ControlsUnderANonInteractableGroupIgnorePointers) {
    // A full tap on the centre of Locked, which the table above shows does hit the box; the click
    // is lost because of the group, not because the touch missed.
    Frame({Finger(0, {100, 500})});
    Frame({Finger(0, {100, 500}, false)});
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_FALSE(GameObject::Find("Locked")->GetComponent<Button>()->IsInteractable());
}

// --- routing ------------------------------------------------------------

class Routing : public UiFixture {
protected:
    // Children are placed relative to the panel: Button at 200 inside a panel at 100 covers x 300
    // to 400, so kButton is its centre.
    Routing() {
        GameObject* panel = Box("Panel", Area(100, 100, 400, 200));
        panel->AddComponent<Recorder>(log);
        Box("Label", Area(0, 0, 100, 100), panel);  // no handlers of its own
        Box("Button", Area(200, 0, 100, 100), panel)->AddComponent<Recorder>(log);
        Box("Other", Area(600, 100, 100, 100))->AddComponent<Recorder>(log);
    }
    Log log;
};

// Points: on the label, on the button, on the panel itself, on the other element.
constexpr Vec2 kLabel{150, 150}, kButton{350, 150}, kPanel{450, 250}, kOther{650, 150};

struct RoutingCase {
    const char* name;
    // Each inner vector holds the samples of one frame. An empty one is a frame in which no
    // pointer is reported, and two samples for the same finger are a press and a release with no
    // step between them.
    std::vector<std::vector<PointerSample>> frames;
    Log expected;
};

// Short forms whose defaults differ: a finger is down unless told otherwise, while the mouse is up
// and just hovers.
PointerSample F(Vec2 p, bool down = true) { return Finger(0, p, down); }
PointerSample M(Vec2 p, bool down = false) { return Mouse(p, down); }

// Enter and exit follow the pointer, while a press belongs to the element that took it. When a
// finger goes from Button to Other, Other gets enter and exit, yet up and the drag events still go
// to Button, and neither gets a click. Enter also reaches the ancestors, the inner element first,
// but down stops at the first element that handles it.
TEST_F(Routing, EventsReachTheRightElements) {
    const RoutingCase cases[] = {
        {"a tap: touches enter on landing and exit on lifting",
         {{F(kButton)}, {F(kButton, false)}},
         {"Button.enter", "Panel.enter", "Button.down", "Button.up", "Button.click", "Button.exit", "Panel.exit"}},
        {"a tap on an element without handlers reaches its nearest handling ancestor",
         {{F(kLabel)}, {F(kLabel, false)}},
         {"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}},
        {"a press keeps its element: released elsewhere, no click",
         {{F(kButton)}, {F(kOther)}, {F(kOther, false)}},
         {"Button.enter", "Panel.enter", "Button.down", "Button.exit", "Panel.exit", "Other.enter", "Button.beginDrag",
          "Button.drag", "Button.up", "Button.endDrag", "Other.exit"}},
        {"small moves are no drag",
         {{F(kButton)}, {F(kButton + Vec2{4, 3})}, {F(kButton + Vec2{4, 3}, false)}},
         {"Button.enter", "Panel.enter", "Button.down", "Button.up", "Button.click", "Button.exit", "Panel.exit"}},
        {"a finger that vanishes lifts without a click",
         {{F(kButton)}, {}},
         {"Button.enter", "Panel.enter", "Button.down", "Button.up", "Button.exit", "Panel.exit"}},
        {"down and up within one frame is a tap",
         {{F(kButton), F(kButton, false)}},
         {"Button.enter", "Panel.enter", "Button.down", "Button.up", "Button.click", "Button.exit", "Panel.exit"}},
        {"the mouse hovers, from a label to its parent (which hears nothing) and on; it exits when it leaves",
         {{M(kLabel)}, {M(kPanel)}, {M(kOther)}, {M(kOther, true)}, {M(kOther)}},
         {"Panel.enter", "Panel.exit", "Other.enter", "Other.down", "Other.up", "Other.click", "Other.exit"}},
    };
    for (const RoutingCase& c : cases) {
        log.clear();
        for (const auto& frame : c.frames) {
            // The samples have to be handed over before the step that works on them.
            ui->FeedPointers(frame);
            world.Step(1.0f / 60);
        }
        // Keeps a pointer from carrying over into the next case, and brings the last exit of the
        // mouse, which would otherwise still hover over Other.
        Frame();  // every pointer gone
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

// A move of 20 pixels starts a drag, where the move by 4, 3 in the table, 5 pixels long, does not.
// Once the drag runs, a further 5 pixels are reported too. Lifting on the element where the press
// began still clicks after a drag, between up and endDrag.
TEST_F(Routing, DragsCarryTheMovementAndEndWithThePress) {
    auto* button = GameObject::Find("Button")->GetComponent<Recorder>();
    Frame({F(kButton)});
    Frame({F(kButton + Vec2{20, 0})});
    Frame({F(kButton + Vec2{20, 5})});
    Frame({F(kButton + Vec2{20, 5})});  // still: no drag event
    Frame({F(kButton + Vec2{20, 5}, false)});
    EXPECT_EQ(log, (Log{"Button.enter", "Panel.enter", "Button.down", "Button.beginDrag", "Button.drag", "Button.drag",
                        "Button.up", "Button.click", "Button.endDrag", "Button.exit", "Panel.exit"}));
    EXPECT_EQ(button->lastDelta, (Vec2{0, 5}));  // y up, like the UI
}

TEST_F(Routing, FingersAreIndependent) {
    int clicksA = 0, clicksB = 0;
    Button* a = Box("A", Area(0, 400, 100, 100))->AddComponent<Button>();
    Button* b = Box("B", Area(200, 400, 100, 100))->AddComponent<Button>();
    a->onClick.Add(this, [&] { ++clicksA; });
    b->onClick.Add(this, [&] { ++clicksB; });

    // The finger ids are neither consecutive nor counted from zero, and each finger holds a press
    // of its own.
    Frame({Finger(3, {50, 450}), Finger(7, {250, 450})});
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    // Finger 7 lifts while finger 3 is still reported as down, so B clicks and A stays pressed.
    Frame({Finger(3, {50, 450}), Finger(7, {250, 450}, false)});
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(a->IsPressed());
    Frame({Finger(3, {50, 450}, false)});
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(Routing, ATwoFingerPressReleasesWithTheLastFinger) {
    Button* a = Box("A", Area(0, 400, 100, 100))->AddComponent<Button>();
    Frame({Finger(1, {20, 450}), Finger(2, {80, 450})});
    // Lifting finger 1 must not clear the pressed state, since finger 2 still holds the button.
    Frame({Finger(1, {20, 450}, false), Finger(2, {80, 450})});
    EXPECT_TRUE(a->IsPressed());
    Frame({Finger(2, {80, 450}, false)});
    EXPECT_FALSE(a->IsPressed());
}

class Thrower : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(Routing, AFaultyHandlerIsLoggedAndTheOthersStillRun) {
    GameObject* faulty = Box("Faulty", Area(0, 400, 100, 100));
    faulty->AddComponent<Thrower>();
    faulty->AddComponent<Recorder>(log);  // after the thrower on the same object
    log::Capture cap;
    Frame({F({50, 450})});
    Frame({F({50, 450}, false)});
    EXPECT_TRUE(cap.Contains("boom"));
    // Faulty.down is in the log although a handler added earlier throws on the same event, and the
    // press still goes on to up and click.
    EXPECT_EQ(log, (Log{"Faulty.enter", "Faulty.down", "Faulty.up", "Faulty.click", "Faulty.exit"}));
}

TEST_F(Routing, DestroyingThePressedElementMidPressIsHarmless) {
    Frame({F(kButton)});
    world.DestroyImmediate(GameObject::Find("Button"));
    // The finger is still down where Button was, and Panel now lies under it. The press does not
    // pass to Panel, so it gets no down, up or click. It is not entered a second time either,
    // because the pointer never left it.
    Frame({F(kButton)});
    Frame({F(kButton, false)});
    EXPECT_EQ(log, (Log{"Button.enter", "Panel.enter", "Button.down", "Panel.exit"}));
}

}  // namespace
