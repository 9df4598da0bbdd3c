/*
 * Turns key presses into cheats. Start lists the four combos; Update then hands the frame's new
 * key and mouse presses one by one to SetCurrentKey, which shifts them into a fixed buffer, joins
 * it into one string and compares that with each combo word. The cheats themselves run in
 * CheatActions.
 */
#include "hud/link/input_combo.h"

#include "core/string_utils.h"
#include "hud/link/cheat_actions.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "player/player.h"
#include "world/feedback/pickup_messages.h"

#include <algorithm>

namespace {

constexpr float kMessageShow = 0.5f, kMessageHide = 0.6f;

}  // namespace

InputCombo::GodModeCombo::GodModeCombo()
    : ComboAction("vexumbra", [] {
          CheatActions::GodMode();
          engine::log::Error("> VEXUMBRA ACTIVATED >");
      }) {}

InputCombo::ArsenalCombo::ArsenalCombo()
    : ComboAction("tidwhisk", [] {
          CheatActions::Arsenal();
          engine::log::Error("> TIDWHISK ACTIVATED >");
      }) {}

// Unlike the HUD's button, the typed skip keeps the last save and the keys.
InputCombo::SkipLevelCombo::SkipLevelCombo()
    : ComboAction("quagfern", [] {
          CheatActions::SkipLevel(false);
          engine::log::Error("> QUAGFERN ACTIVATED >");
      }) {}

InputCombo::FrameCounterCombo::FrameCounterCombo() : ComboAction("jolbrizy", [] { CheatActions::ToggleFrameCounter(); }) {}

void InputCombo::Start() {
    // The list points at this object's own members, so it must not outlive or be copied away from
    // them. Until it is filled here, no word can match.
    comboActions = {&godModeCombo, &arsenalCombo, &skipLevelCombo, &frameCounterCombo};
}

bool InputCombo::PlayerInPlay() {
    const Player* player = Player::Current();
    return player && !player->Placeholder && player->Enable();
}

void InputCombo::Update() {
    const engine::Input& in = engine::Input::Main();
    if (in.GetKeyDown(engine::Key::F1)) {
        // The text is chosen before the flip: a cheatmode that is still true means it is about to
        // go off.
        PickupMessages::SpawnMessage(cheatmode ? "CHEAT MODE OFF" : "CHEAT MODE ON", kMessageShow, kMessageHide);
        cheatmode = !cheatmode;
    }
    // F1 works without a player in play, but presses made then never reach the buffer.
    if (!cheatmode || !PlayerInPlay()) return;
    // Every key in code order (letters name themselves), then the mouse buttons.
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (in.GetKeyDown(key)) SetCurrentKey(std::string(engine::KeyName(key)));
    }
    for (std::size_t b = 0; b < engine::kMouseButtonCount; ++b) {
        const auto button = static_cast<engine::MouseButton>(b);
        // A click takes a slot too, so clicking midway through a word spoils it.
        if (in.GetMouseButtonDown(button)) SetCurrentKey("Mouse" + std::string(engine::MouseButtonName(button)));
    }
}

void InputCombo::SetCurrentKey(const std::string& name) {
    // The oldest name drops out and the last slot takes the new one. Slots not yet filled are
    // empty strings and add nothing: after V, E and X the joined text is "vex".
    std::shift_left(inputText.begin(), inputText.end(), 1);
    inputText.back() = name;
    std::string typed;
    for (const std::string& entry : inputText) typed += entry;
    typed = StringUtils::ToLower(typed);
    for (ComboAction* combo : comboActions) {
        // The whole text has to match, not just its end, so a leftover key name in front of the
        // word prevents it.
        if (typed == StringUtils::ToLower(combo->ComboName) && combo->OnCombo) combo->OnCombo();
    }
}
