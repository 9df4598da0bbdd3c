#include "hud/long_press_button.h"
#include "../platform/ui/ui_fixture.h"

#include <vector>

using namespace engine;
using engine::testing::Finger;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

struct Seen {
    bool down, up, pressed;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{down " << s.down << ", up " << s.up << ", pressed " << s.pressed << "}";
}

// Polls the button in its frame tick, as the movement controller does.
class Poller : public Component {
public:
    Ref<LongPressButton> button;
    std::vector<Seen> seen;

protected:
    void Update() override { seen.push_back({button->isDown, button->isUp, button->isPressed}); }
};

class PressState : public UiFixture {
protected:
    PressState() {
        button = Box("Jump", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}})->AddComponent<LongPressButton>();
        poller = world.CreateObject("Poller")->AddComponent<Poller>();
        poller->button = button;
        Frame();
        poller->seen.clear();
    }
    // What the poller saw in the frame after the one the samples arrived in.
    Seen FrameThenPoll(std::initializer_list<PointerSample> samples) {
        Frame(samples);
        Frame();
        Seen s = poller->seen.back();
        poller->seen.clear();
        return s;
    }

    const Vec2 on{150, 150};
    LongPressButton* button;
    Poller* poller;
};

TEST_F(PressState, EachEdgeIsSeenOnExactlyOneFrame) {
    Frame({Finger(0, on)});   // the press arrives after this frame's ticks
    Frame({Finger(0, on)});   // so this frame's poll sees it
    Frame({Finger(0, on)});
    Frame({Finger(0, on, false)});
    Frame();
    Frame();
    const std::vector<Seen> expected = {
        {false, false, false},  // the frame of the press: polled before it came in
        {true, false, true},
        {false, false, true},
        {false, false, true},   // the release comes in after this poll
        {false, true, false},
        {false, false, false},
    };
    EXPECT_EQ(poller->seen, expected);
}

TEST_F(PressState, PressAndReleaseWithinOneFrame) {
    EXPECT_EQ(FrameThenPoll({Finger(0, on), Finger(0, on, false)}), (Seen{true, true, false}));
    Frame();
    EXPECT_EQ(poller->seen.back(), (Seen{false, false, false}));
}

TEST_F(PressState, PressOutsideDoesNothing) {
    EXPECT_EQ(FrameThenPoll({Finger(0, {50, 50})}), (Seen{false, false, false}));
}

TEST_F(PressState, PressedActionRunsEveryFrameWhileHeld) {
    int runs = 0;
    button->PressedAction = [&runs] { ++runs; };
    Frame({Finger(0, on)});
    for (int i = 0; i < 4; ++i) Frame({Finger(0, on)});
    Frame({Finger(0, on, false)});
    Frame();
    EXPECT_EQ(runs, 5);  // the ticks after the press, up to and including the release frame
}

TEST_F(PressState, HidingTheButtonLetsGo) {
    Frame({Finger(0, on)});
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->isPressed);
    EXPECT_FALSE(button->isDown);
    button->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(poller->seen.back(), (Seen{false, false, false}));
}

TEST_F(PressState, DragReportsMovementAndPosition) {
    std::vector<Vec2> deltas, positions;
    int starts = 0, ends = 0;
    button->OnDragActionMouseDelta = [&](Vec2 d) { deltas.push_back(d); };
    button->OnDragAction = [&](Vec2 p) { positions.push_back(p); };
    button->OnDragStartAction = [&] { ++starts; };
    button->OnEndDragAction = [&] { ++ends; };

    Frame({Finger(0, on)});
    Frame({Finger(0, on + Vec2{30, 0})});  // past the drag threshold
    EXPECT_TRUE(LongPressButton::onDrag);
    Frame({Finger(0, on + Vec2{30, 12})});
    Frame({Finger(0, on + Vec2{30, 12}, false)});

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(LongPressButton::onDrag);
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[1], (Vec2{0, 12}));
    EXPECT_EQ(positions.back(), (on + Vec2{30, 12}));
}

}  // namespace
