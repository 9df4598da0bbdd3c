#include "bot/screen_taps.h"

#include "platform/base/ascii_case.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace playtest {
namespace {

constexpr int kFinger = 7;
constexpr int kLookFrames = 20;  // a third of a second to read it

// A button that goes on, by its name or its label.
bool GoesOn(engine::Button& b) {
    std::string words = engine::ToLower(b.gameObject().name());
    if (const engine::Text* label = b.gameObject().GetComponentInChildren<engine::Text>()) {
        words += ' ';
        words += engine::ToLower(label->text());
    }
    return words.find("continue") != std::string::npos || words.find("skip") != std::string::npos;
}

engine::Button* ShownGoOnButton() {
    for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>()) {
        if (b->IsInteractable() && GoesOn(*b) && b->GetComponent<engine::RectTransform>()) return b;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> ScreenTaps::Feed(engine::Input& input) {
    Release(input);
    engine::Button* button = ShownGoOnButton();
    framesShown_ = button ? framesShown_ + 1 : 0;
    if (!button || framesShown_ < kLookFrames) return std::nullopt;
    framesShown_ = 0;
    // The UI counts y up from the bottom, the input down from the top.
    const engine::Vec2 centre = button->GetComponent<engine::RectTransform>()->worldCenter();
    const engine::Vec2 at{centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
    input.Apply(engine::TouchEvent{kFinger, engine::TouchAction::Down, at});
    fingerDown_ = true;
    return button->gameObject().name();
}

void ScreenTaps::Release(engine::Input& input) {
    if (!fingerDown_) return;
    input.Apply(engine::TouchEvent{kFinger, engine::TouchAction::Up, {}});
    fingerDown_ = false;
}

}  // namespace playtest
