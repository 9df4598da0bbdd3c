#pragma once
// Routes pointer samples to UI elements: hover (enter, exit), press (down,
// up, click) and drags, for the mouse and any number of fingers at once,
// each pointer with its own state.
//
// Touches hover only while down: a finger enters what it lands on and exits
// when it lifts. The mouse hovers all the time. Enter and exit go to every
// object whose subtree the pointer comes into or leaves, so moving from a
// button's label onto the button itself sends nothing to the button.

#include "platform/ui/hit_targets.h"
#include "platform/ui/pointer_events.h"

#include <map>
#include <span>
#include <vector>

namespace engine {

class EventSystem {
public:
    // Pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    // One frame of samples. Samples of a pointer are taken in order, so a
    // down and an up of the same finger in one frame make a tap. A pointer
    // with no sample this frame was lifted without a click (cancelled).
    // `screenHeight` turns the samples' top-left pixels into UI space.
    void Process(std::span<const PointerSample> samples, const HitTargets& targets, float screenHeight);

    // The state of a pointer still known after the last Process: a finger
    // that is down, or the mouse while it is fed.
    const PointerEventData* FindPointer(int id) const;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the entered element and its ancestors
        bool seen = false;
    };

    void Step(Pointer& p, const PointerSample& s, bool isNew, const HitTargets& targets, float screenHeight);
    void Hover(Pointer& p, GameObject* over);
    void Press(PointerEventData& e, const Ref<GameObject>& hit);
    void Release(PointerEventData& e, const Ref<GameObject>& hit);
    void Drag(PointerEventData& e);

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
