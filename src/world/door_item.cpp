/*
 * Moves the panel as a result of state changes. SetState stops the running move, records the state
 * and either snaps the panel or starts a slide. When a slide ends it calls SetState again with the
 * resting state, which snaps the panel exactly to its marker.
 */
#include "world/door_item.h"

#include "platform/log/log.h"
#include "presentation/audio_manager.h"

namespace {

constexpr float kSoundLifetime = 3;

}  // namespace

// Takes only the height from the marker: a panel at (3, 0, 5) with a marker at height 4 goes to
// (3, 4, 5).
std::optional<engine::Vec3> Door_Item::PanelAt(const engine::Ref<engine::GameObject>& point) const {
    if (!DoorPlane || !point) {
        engine::log::Error("Door_Item '{}' (unit {}) needs DoorPlane, OpenPoint and ClosePoint", gameObject().name(), Id);
        return std::nullopt;
    }
    engine::Vec3 p = DoorPlane->transform().position();
    p.y = point->transform().position().y;
    return p;
}

void Door_Item::SetState(const std::string& state) {
    // Otherwise an earlier slide would go on pulling the panel against the new state.
    moveTween.Kill();
    State = state;
    if (state == "Close" || state == "Open") {
        if (auto at = PanelAt(state == "Open" ? OpenPoint : ClosePoint)) DoorPlane->transform().SetPosition(*at);
    } else if (state == "Opening") {
        Slide(OpenPoint, "Open");
    } else if (state == "Closing") {
        Slide(ClosePoint, "Close");
    }
}

void Door_Item::Slide(const engine::Ref<engine::GameObject>& point, const char* then) {
    const std::optional<engine::Vec3> at = PanelAt(point);
    if (!at) return;
    // The door may be destroyed before the slide ends, so the callback tests a reference.
    engine::Ref<Door_Item> self(this);
    const std::string done = then;
    moveTween = engine::Tweens::Move(DoorPlane->transform(), *at, OpenSpeed).OnComplete([self, done] {
        if (self) self->SetState(done);
    });
}

void Door_Item::OpenWithSound() {
    if (IsOpenOrOpening()) return;
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound("OpenDoor", transform().position(), kSoundLifetime);
    SetState("Opening");
}
