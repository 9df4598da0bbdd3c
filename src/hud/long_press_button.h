#pragma once
// A touch button that other code polls instead of subscribing to: pressed
// while a pointer holds it, down on the frame of the press and up on the
// frame of the release. Pointer events arrive after the frame's ticks, so an
// edge stays set through the next frame's ticks and is cleared right after
// them: every poller sees each press exactly once.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

#include <functional>

class LongPressButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    bool isPressed = false;
    bool isDown = false;
    bool isUp = false;
    std::function<void()> PressedAction;
    std::function<void(engine::Vec2)> OnDragAction;            // the pointer's position
    std::function<void(engine::Vec2)> OnDragActionMouseDelta;  // its movement since the last drag event
    std::function<void(engine::PointerEventData&)> OnDragEvent;
    std::function<void()> OnDragStartAction;
    std::function<void()> OnEndDragAction;
    // Between the start and the end of a drag of any such button.
    static inline bool onDrag = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    // A hidden button holds nothing: no press survives it.
    void OnDisable() override;

private:
    void ClearEdgesAfterNextTicks();
    engine::Routine ClearEdges();
    engine::RoutineHandle clearing_;
};
