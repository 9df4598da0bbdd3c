/*
 * Follows fingers and the mouse as pointers through their phases, from began to ended or canceled.
 * Tests send touch and mouse events with RunFrame and then inspect the frame: Touches() holds
 * fingers only, while Pointers() also includes the mouse when its left button is held. A finished
 * pointer stays listed for the frame that reports its end and is gone on the next.
 */
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TouchEvent Down(int id, Vec2 p) { return {id, TouchAction::Down, p}; }
TouchEvent Move(int id, Vec2 p) { return {id, TouchAction::Move, p}; }
// Carries no useful position: an ended touch keeps the last place it was seen, as PhasesOverFrames
// checks.
TouchEvent Up(int id) { return {id, TouchAction::Up, {}}; }
TouchEvent Cancel(int id) { return {id, TouchAction::Cancel, {}}; }

// GoogleTest builds a new fixture for each test, so no pointer carries over from one test to
// another.
class TouchTest : public ::testing::Test {
protected:
    // The one finger with this id, as game code sees it this frame.
    const Touch& Finger(int id) {
        const Touch* t = input.FindPointer(id);
        // Must be EXPECT, because ASSERT can only be used in functions that return void. The
        // static fallback gives a failed lookup something valid to refer to after the function
        // returns.
        EXPECT_NE(t, nullptr) << "finger " << id;
        static const Touch kMissing{};
        return t ? *t : kMissing;
    }

    Input input;
};

TEST_F(TouchTest, PhasesOverFrames) {
    RunFrame(input, {Down(0, {10, 20})});
    EXPECT_EQ(Finger(0).phase, TouchPhase::Began);
    EXPECT_EQ(Finger(0).position, Vec2(10, 20));

    RunFrame(input);
    EXPECT_EQ(Finger(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(0).Delta(), Vec2());

    // The delta spans the whole frame, from (10, 20) to (18, 24), giving (8, 4) whatever the stops
    // between.
    RunFrame(input, {Move(0, {15, 20}), Move(0, {18, 24})});
    EXPECT_EQ(Finger(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0).Delta(), Vec2(8, 4));

    // Out and back within a frame: it did not move this frame.
    RunFrame(input, {Move(0, {30, 30}), Move(0, {18, 24})});
    EXPECT_EQ(Finger(0).phase, TouchPhase::Stationary);

    // Ended takes precedence over Moved when both happen in one frame, but the move still updates
    // the final position.
    RunFrame(input, {Move(0, {19, 24}), Up(0)});
    EXPECT_EQ(Finger(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(0).position, Vec2(19, 24));

    RunFrame(input);
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_EQ(input.FindPointer(0), nullptr);
}

TEST_F(TouchTest, CanceledIsReportedForOneFrame) {
    RunFrame(input, {Down(2, {1, 1})});
    RunFrame(input, {Cancel(2)});
    EXPECT_EQ(Finger(2).phase, TouchPhase::Canceled);
    RunFrame(input);
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(TouchTest, ATapWithinOneFrameStillBeginsBeforeItEnds) {
    // The release is held back for a frame. Began shows now and Ended on the next, so game code
    // sees both phases although the finger has already lifted.
    RunFrame(input, {Down(0, {5, 5}), Up(0)});
    EXPECT_EQ(Finger(0).phase, TouchPhase::Began);
    RunFrame(input);
    EXPECT_EQ(Finger(0).phase, TouchPhase::Ended);
    RunFrame(input);
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(TouchTest, FingersKeepTheirIdsAndOrder) {
    RunFrame(input, {Down(0, {1, 1}), Down(1, {2, 2})});
    // The ended finger keeps its place at the front of the list for this frame, so finger 1 does
    // not change index until the next.
    RunFrame(input, {Up(0), Move(1, {3, 3})});
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].id, 0);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[1].id, 1);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);

    // Events for fingers that are not down change nothing.
    RunFrame(input);
    EXPECT_FALSE(input.Apply(Move(0, {9, 9})));
    EXPECT_FALSE(input.Apply(Up(5)));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].id, 1);
}

TEST_F(TouchTest, NegativeIdsAreRefused) {
    log::Capture cap;
    RunFrame(input);
    EXPECT_FALSE(input.Apply(Down(-1, {1, 1})));
    EXPECT_TRUE(input.Touches().empty());
    // The refusal is also logged, once.
    EXPECT_EQ(cap.Errors().size(), 1u);
}

TEST_F(TouchTest, TheMouseIsAPointerWhileTheLeftButtonIsHeld) {
    RunFrame(input, {MouseMoveEvent{{40, 30}}, Down(0, {100, 100})});
    // Only the finger counts so far: moving the mouse without the left button makes no pointer.
    EXPECT_EQ(input.Pointers().size(), 1u);

    RunFrame(input, {MouseButtonEvent{MouseButton::Left, true}});
    ASSERT_EQ(input.Pointers().size(), 2u);
    // The mouse comes before the fingers in Pointers() and starts at the position known from the
    // earlier move.
    const Touch& mouse = input.Pointers()[0];
    EXPECT_EQ(mouse.id, Touch::kMouseId);
    EXPECT_EQ(mouse.phase, TouchPhase::Began);
    EXPECT_EQ(mouse.position, Vec2(40, 30));
    EXPECT_EQ(input.Pointers()[1].id, 0);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].id, 0);

    RunFrame(input, {MouseMoveEvent{{45, 32}}});
    EXPECT_EQ(Finger(Touch::kMouseId).phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(Touch::kMouseId).Delta(), Vec2(5, 2));

    // Other buttons do not make a pointer.
    RunFrame(input, {MouseButtonEvent{MouseButton::Left, false}, MouseButtonEvent{MouseButton::Right, true}});
    EXPECT_EQ(Finger(Touch::kMouseId).phase, TouchPhase::Ended);
    RunFrame(input);
    EXPECT_EQ(input.FindPointer(Touch::kMouseId), nullptr);
    // The one left is finger 0, still down from the first frame.
    EXPECT_EQ(input.Pointers().size(), 1u);
}

TEST_F(TouchTest, ReleasedAndPressedAgainInOneFrameListsBoth) {
    RunFrame(input, {MouseButtonEvent{MouseButton::Left, true}});
    RunFrame(input, {MouseButtonEvent{MouseButton::Left, false}, MouseButtonEvent{MouseButton::Left, true},
                     Down(0, {1, 1})});
    // The end still shows this frame, beside the new press; the live one is found.
    ASSERT_EQ(input.Pointers().size(), 3u);
    EXPECT_EQ(input.Pointers()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(Touch::kMouseId).phase, TouchPhase::Began);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].id, 0);
    RunFrame(input);
    // The ended entry has gone; the pressed mouse and finger 0 remain.
    EXPECT_EQ(input.Pointers().size(), 2u);
}

}  // namespace
}  // namespace engine
