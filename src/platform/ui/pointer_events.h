#pragma once
// Pointer input for the UI: the samples the runtime feeds each frame, the
// event data handlers receive, and the handler interfaces a component
// implements as extra bases, e.g.
//
//   class FireButton : public Component, public IPointerDownHandler, public IPointerUpHandler {...};
//
// An event goes to the element under the pointer or, when that element does
// not handle it, to its nearest ancestor that does. A press belongs to the
// element it went down on: the up, the click and the drags go there.
//
// Positions in event data are UI screen space: pixels from the bottom-left
// corner of the screen, y up (world space of an overlay canvas). Samples
// come from input in its top-left convention and are converted once.

#include "platform/math/vec.h"
#include "platform/scene/game_object.h"

namespace engine {

inline constexpr int kMousePointerId = -1;

// One pointer this frame: a finger (id >= 0) or the mouse (kMousePointerId),
// at `position` in pixels from the top-left corner.
struct PointerSample {
    int id = kMousePointerId;
    Vec2 position;
    bool down = false;
};

class PointerEventData {
public:
    int pointerId = kMousePointerId;
    Vec2 position;       // now
    Vec2 delta;          // since the previous sample of this pointer
    Vec2 pressPosition;  // where the press began
    bool down = false;   // finger on the screen, mouse button held
    bool dragging = false;
    // A drag starts once the pointer has moved this far from the press;
    // handlers of OnInitializePotentialDrag may turn the threshold off.
    bool useDragThreshold = true;
    // Cleared when the press turns into a drag of another element.
    bool eligibleForClick = false;

    // The element under the pointer (topmost raycast target), if any.
    Ref<GameObject> pointerCurrentRaycast;
    // The deepest element the pointer is over (hover).
    Ref<GameObject> pointerEnter;
    // The element that took the press, and the raycast target it went down on.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The element that receives drags of this press.
    Ref<GameObject> pointerDrag;

    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
    bool IsMouse() const { return pointerId == kMousePointerId; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Up over the element that took the press, with no drag of another element in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// At the press, to the element that will get the drags.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
// Each frame the pointer moves while dragging.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
