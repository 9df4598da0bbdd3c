#pragma once
// The shared part of the menu states that show a panel: the panel's
// container (made on the first show, kept and hidden afterwards), and the
// steps every button takes: the "UiSelect" sound, a "Press" animation or the
// panel's hide animation, then the state it leads to.

#include "core/resource_container.h"
#include "menus/menu_panel.h"
#include "menus/state_manager.h"

#include <string>

class AnimationTool;
namespace engine {
class Button;
}

class PanelState : public State {
public:
    explicit PanelState(std::string panelPath) : panel(std::move(panelPath)) {}

    void OnExit(engine::Action callback) override;

    ResourceContainer<engine::GameObject> panel;

    // The panel's component of type T, or null before the first show.
    template <class T>
    T* PanelComponent() {
        return panel.SpawnedObject ? panel.SpawnedObject->GetComponent<T>() : nullptr;
    }

    // Replaces the menu states' click listener of the button with `action`;
    // what the panel binds itself stays.
    static void Bind(engine::Button* button, engine::Action action);
    static void UiSelect();
    // The current language's text for `key`; the key itself (logged) when it has none.
    static std::string Word(const std::string& key);
    // "Press" on the button's tool, then `then` on its "Complete".
    static void PressThen(AnimationTool* anim, engine::Action then);

protected:
    // Shows the panel under the main canvas, above what is there.
    void ShowPanel();
    // The panel's hide animations, then `then`.
    void HideThen(engine::Action then);
    // "UiSelect", the hide animations, then the state of class T.
    template <class T>
    void HideTo() {
        UiSelect();
        HideThen([this] { Go<T>(); });
    }
    // "UiSelect", "Press" of the panel's Back button, the hide animations, then T.
    template <class T>
    void BackTo();
    template <class T>
    void Go() {
        if (ParentManager()) ParentManager()->Enable<T>();
    }
};

template <class T>
void PanelState::BackTo() {
    UiSelect();
    MenuPanel* p = PanelComponent<MenuPanel>();
    PressThen(p ? p->BackButtonAnim.get() : nullptr, [this] { HideThen([this] { Go<T>(); }); });
}
