#pragma once
// A multi-touch look area of its own: it follows fingers that land on the
// right half of the screen away from other UI, and reports the movement of
// the one inside its rectangle each frame. Nothing in the game reads it; it
// stands beside the kit's look pad for HUDs that want it.

#include "platform/input/pointers.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

class TouchPad : public engine::Component {
public:
    using TouchPadEvent = engine::EventOf<engine::Vec2>;

    std::string filterPrefix = "#";
    TouchPadEvent OnTouchPadValueChanged;
    std::vector<engine::Touch> fingerIds;  // the touches followed, by finger id
    engine::Vec2 DeltaPosition;
    bool StartMove = false;
    bool canmove = false;

    static void Reflect(engine::Fields<TouchPad>& f) { f("filterPrefix", &TouchPad::filterPrefix); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Track(const engine::Touch& touch);
};
