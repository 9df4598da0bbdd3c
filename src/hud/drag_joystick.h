#pragma once
// A drag stick that reports the turn of the drag's direction: on each drag
// event Delta is the previous direction sampled (every second event) minus
// the new one, both of length 1; 0 once the drag ends. Nothing in the game
// reads it.

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

class DragJoystick : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    engine::Vec2 CurrentPosition;
    engine::Vec2 OldPosition;
    engine::Vec2 Delta;
    int i = 0;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
};
