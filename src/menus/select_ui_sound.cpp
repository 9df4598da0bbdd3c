/*
 * Plays sounds and recolours a label as the pointer enters, leaves or clicks. The resting colour
 * lives in oldColor: entering stores it, and leaving, clicking or disabling puts it back.
 */
#include "menus/select_ui_sound.h"

#include "platform/ui/text.h"
#include "presentation/audio_manager.h"

namespace {

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound(sound, {}, 2, false);
}

// All four channels at zero match oldColor's default and stand for "no colour stored yet".
bool Unset(engine::Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

}  // namespace

// A text on the element itself wins over one on a child.
engine::Text* SelectUiSound::Label() const {
    if (auto* text = GetComponent<engine::Text>()) return text;
    return gameObject().GetComponentInChildren<engine::Text>();
}

void SelectUiSound::SetOldColor() {
    if (engine::Text* label = Label()) label->SetColor(oldColor);
}

// With the flag set, the label's present colour becomes the resting one; otherwise the label
// starts out white.
void SelectUiSound::OnEnable() {
    engine::Text* label = Label();
    if (!label) return;
    if (setOldColorCurrent) oldColor = label->color();
    else label->SetColor(engine::Color::White());
}

// Disabling can happen under the pointer with no exit event, which would leave the hover colour
// on. The check keeps an unstored, fully transparent colour off the label.
void SelectUiSound::OnDisable() {
    if (!Unset(oldColor)) SetOldColor();
}

void SelectUiSound::OnPointerEnter(engine::PointerEventData&) {
    Play("Ui");
    engine::Text* label = Label();
    if (!label) return;
    // Must be read before the tint, or the hover colour itself would be stored as the resting one.
    oldColor = label->color();
    label->SetColor(kHover);
}

void SelectUiSound::OnPointerExit(engine::PointerEventData&) { SetOldColor(); }

void SelectUiSound::OnPointerClick(engine::PointerEventData&) {
    Play("UiSelect");
    SetOldColor();
}
