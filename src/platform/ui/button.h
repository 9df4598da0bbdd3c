#pragma once
// A control that raises onClick when a pointer goes down and up on it.

#include "platform/scene/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code; nothing happens while it is not interactable.
    void Press();

    static void Reflect(Fields<Button>& f) { Selectable::Reflect(f); }
};

}  // namespace engine
