#pragma once
// Hover and press feedback for a button's label: a "Ui" tick and a yellow
// label while the pointer is over it, "UiSelect" and the resting colour
// when it is pressed. The label is the one on the element or, for a
// button, the one on its label child.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class Text;
}

class SelectUiSound : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
public:
    static constexpr engine::Color kHover{255 / 255.f, 235 / 255.f, 4 / 255.f, 1};

    bool setOldColorCurrent = false;
    engine::Color oldColor{0, 0, 0, 0};

    static void Reflect(engine::Fields<SelectUiSound>& f) {
        f("setOldColorCurrent", &SelectUiSound::setOldColorCurrent)("oldColor", &SelectUiSound::oldColor);
    }

    void SetOldColor();

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* Label() const;
};
