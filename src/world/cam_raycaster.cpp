/*
 * Casts the use ray once a frame and turns what it hits into a purchase, a hint or a switch press.
 * Update drives everything: ShowHint and HideHint keep one pooled text on screen, and Press works
 * on the object that text is about. The members spawned, spawnedObject and collider carry this
 * from frame to frame. HideHint leaves collider set, so it is meaningful only while spawned is
 * true.
 */
#include "world/cam_raycaster.h"

#include "hud/key.h"
#include "hud/player_hud_panel.h"
#include "hud/long_press_button.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "pools/pool_manager.h"
#include "presentation/audio_manager.h"
#include "presentation/language_manager.h"
#include "world/donar_station.h"
#include "world/door_item.h"
#include "world/feedback/info_trigger_message.h"
#include "world/info_about_object.h"
#include "world/switch.h"

namespace {

constexpr float kSoundLifetime = 3;

// Null both for an id that names no unit and for a unit that is not a door, so callers need one
// test.
Door_Item* DoorOf(int id) {
    MonoUnit* unit = UnitEditor::FindById(id);
    return unit ? unit->GetComponent<Door_Item>() : nullptr;
}

}  // namespace

bool CamRaycaster::UsePressed() {
    static const Key use("use");
    const PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    return (hud && hud->UseButton && hud->UseButton->isDown) || use.GetButtonDown();
}

// Only "Close" counts: after a press sets its door to "Opening", the switch has no work until that
// door has closed fully again.
bool CamRaycaster::HasWork(const DigitalSwitch& s) {
    if (s.State != "Enable") return true;
    for (int id : s.OnCreate) {
        const Door_Item* door = DoorOf(id);
        if (door && door->State == "Close") return true;
    }
    return false;
}

void CamRaycaster::Update() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), hit, kReach)) {
        HideHint();
        return;
    }
    engine::GameObject& target = hit.collider->gameObject();
    // Read once, so the station and the switch answer the same press.
    const bool use = UsePressed();
    // Comes before the hint test, so a station sells even when it carries no InfoAboutObject.
    if (auto* station = target.GetComponent<DonarStation>(); station && use) station->Buy();

    const InfoAboutObject* info = target.GetComponent<InfoAboutObject>();
    DigitalSwitch* lever = target.GetComponent<DigitalSwitch>();
    if (!info) {
        HideHint();
        return;
    }
    if (lever) {
        // A pressed switch whose doors are all open has nothing to say or do.
        if (!spawned && !HasWork(*lever)) return;
    }
    // Skipped while a hint is up, so the text is not taken from the pool again on each frame.
    if (!spawned) ShowHint(target, info->InfoMessage);
    // Past the line above, collider is what the visible hint is about, so a press acts on what the
    // player has read.
    DigitalSwitch* pressed = collider ? collider->GetComponent<DigitalSwitch>() : nullptr;
    if (use && pressed) Press(*pressed);
}

void CamRaycaster::Press(DigitalSwitch& s) {
    // Set before the units are created; from here on HasWork depends on the doors alone.
    s.SetState("Enable");
    engine::log::Info(">>> SWITCH PRESS >>");
    if (AudioManager* audio = AudioManager::Instance().get()) {
        audio->PlaySound("DigitalSwitch", transform().position(), kSoundLifetime);
    }
    // Each unit acts on its own creation; a door slides open with its sound.
    for (int id : std::vector<int>(s.OnCreate)) {
        // The loop walks a copy of OnCreate, so a unit that alters the switch's list while being
        // created cannot upset it.
        MonoUnit* unit = UnitEditor::FindById(id);
        if (!unit) continue;
        engine::log::Info(">>> SWITCH SET STATE >>");
        unit->CreateUnit();
    }
    // With the hint gone, the next Update asks HasWork afresh whether this switch deserves
    // another.
    HideHint();
}

// Releases the previous text first, since spawnedObject can hold only one. Without a language
// manager the raw key is shown. The flag is set even when no text could be spawned, so a failed
// spawn is not retried until HideHint has run.
void CamRaycaster::ShowHint(engine::GameObject& about, const std::string& key) {
    HideHint();
    collider = &about;
    LanguageManager* language = LanguageManager::Instance().get();
    spawnedObject = InfoTriggerMessage::SpawnText(InfoTriggerMessage::kCenterTemplate, InfoTriggerMessage::CenterPoint(),
                                                  language ? language->GetWord(key) : key);
    spawned = true;
}

// Harmless to repeat, as Update does on every frame that hits nothing: without a text it only
// resets the fields.
void CamRaycaster::HideHint() {
    if (spawnedObject) {
        if (PoolManager* pools = PoolManager::Instance().get()) pools->PoolUiZero->Release(spawnedObject.get());
    }
    spawnedObject = nullptr;
    spawned = false;
}
