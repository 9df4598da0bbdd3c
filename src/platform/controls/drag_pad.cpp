/*
 * Remembers which pointer pressed the pad first and looks up its movement on request.
 */
#include "platform/controls/drag_pad.h"

#include "platform/ui/ui_system.h"

namespace engine {

Vec2 DragPad::Delta() const {
    if (!owner_) return {};
    const UiSystem* ui = world().GetSystem<UiSystem>();
    const PointerEventData* p = ui ? ui->events().FindPointer(*owner_) : nullptr;
    // Reads zero if the owner is gone or lifted, even while owner_ is set.
    return p && p->down ? p->delta : Vec2{};
}

void DragPad::OnPointerDown(PointerEventData& e) {
    if (!owner_) owner_ = e.pointerId;
}

void DragPad::OnPointerUp(PointerEventData& e) {
    if (owner_ == e.pointerId) owner_.reset();
}

}  // namespace engine
