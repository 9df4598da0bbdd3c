/*
 * Builds, fades in and tears down a two-button window. Show spawns the window, puts it on top,
 * replaces both buttons' texts and listeners and starts the fade; Hide undoes this and drops the
 * spawned object. Window() looks the component up through the container each time, so it turns
 * null once Hide has cleared the pointer, and a repeated Hide finds nothing left to destroy.
 */
#include "menus/pop_up_dialog.h"

#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "pools/pool_manager.h"

void PopUpDialog_Panel::Reflect(engine::Fields<PopUpDialog_Panel>& f) {
    f("DialogText", &PopUpDialog_Panel::DialogText)("Button1", &PopUpDialog_Panel::Button1);
    f("Button2", &PopUpDialog_Panel::Button2)("Button1anim", &PopUpDialog_Panel::Button1anim);
    f("Button2anim", &PopUpDialog_Panel::Button2anim);
}

// A dialog dropped or replaced while open takes its window off the screen with it.
PopUpDialog::~PopUpDialog() {
    if (isShow) Hide();
}

PopUpDialog_Panel* PopUpDialog::Window() {
    return DialogWindow.SpawnedObject ? DialogWindow.SpawnedObject->GetComponent<PopUpDialog_Panel>() : nullptr;
}

namespace {

// Over the panels of the main canvas (the UI pool lies beneath them).
engine::Transform* DialogParent() {
    // The pool's parent is only a fallback for when there is no main canvas; with neither, the
    // parent is null.
    GameRoot* root = GameRoot::Instance().get();
    if (root && root->MainCanvas) return &root->MainCanvas->transform();
    PoolManager* pools = PoolManager::Instance().get();
    return pools && pools->UiPoolParent ? &pools->UiPoolParent->transform() : nullptr;
}

// Clears the listeners of every owner, not just its own, so one click runs exactly the action
// given here. An empty action is allowed and makes the click do nothing.
void SetUp(engine::Button* button, const std::string& label, engine::Action action) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>()) text->SetText(label);
    button->onClick.Clear();
    button->onClick.Add(button, [action = std::move(action)] {
        if (action) action();
    });
    button->gameObject().SetActive(true);
}

}  // namespace

void PopUpDialog::Show(const std::string& dialogText, const std::string& buttonText1, const std::string& buttonText2,
                       engine::Action action1, engine::Action action2) {
    // Set before the window is looked up, so a Show that finds no panel component still counts as
    // open until Hide is called.
    isShow = true;
    DialogWindow.Show(DialogParent());
    PopUpDialog_Panel* window = Window();
    if (!window) {
        engine::log::Error("> PopUpDialog: {} has no PopUpDialog_Panel", DialogWindow.path);
        return;
    }
    window->transform().SetAsLastSibling();
    // The fader works on a CanvasGroup, so one is added when the template lacks it.
    engine::CanvasGroup* group = window->GetComponent<engine::CanvasGroup>();
    if (!group) group = window->gameObject().AddComponent<engine::CanvasGroup>();
    // Alpha goes to zero before the fade begins, so the window does not flash at full strength
    // first.
    group->SetAlpha(0);
    fader.emplace(group, 0.35f, engine::Ease::InOutSine);
    if (window->DialogText) window->DialogText->SetText(dialogText);
    SetUp(window->Button1.get(), buttonText1, std::move(action1));
    SetUp(window->Button2.get(), buttonText2, std::move(action2));
    fader->Show();
}

void PopUpDialog::Hide() {
    isShow = false;
    // The fade is stopped before its CanvasGroup goes away with the window.
    if (fader) fader->Kill();
    if (PopUpDialog_Panel* window = Window()) {
        for (engine::Button* b : {window->Button1.get(), window->Button2.get()}) {
            if (b) b->onClick.Clear();
        }
    }
    // Gone from the screen now; freed at the end of the frame, since a
    // button of the window may be what is calling. The next Show makes a new one.
    if (DialogWindow.SpawnedObject) {
        // The pointers are cleared only after Destroy, which still needs the object they refer to.
        DialogWindow.SpawnedObject->SetActive(false);
        DialogWindow.Destroy();
        DialogWindow.SpawnedObject = nullptr;
        DialogWindow.get = nullptr;
    }
}
