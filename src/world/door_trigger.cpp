/*
 * Opens a door for whoever enters and closes it once the volume has been empty for a while.
 * Entering and staying refill the counter SomebodyInDoor, and Update drains it. The flag
 * openedHere ties the two ends together, so that only a door opened by this volume is closed by
 * it.
 */
#include "world/door_trigger.h"

#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "player/player.h"
#include "presentation/audio_manager.h"
#include "presentation/language_manager.h"
#include "world/door_item.h"

namespace {

constexpr float kSoundLifetime = 3;
constexpr float kHoldPerSecond = 100;

bool Counts(const engine::Collider& other) {
    return other.gameObject().CompareTag("Player") || other.gameObject().CompareTag("Enemy");
}

}  // namespace

void DoorTrigger::Reflect(engine::Fields<DoorTrigger>& f) {
    f("RedKeyNeed", &DoorTrigger::RedKeyNeed)("BlueKeyNeed", &DoorTrigger::BlueKeyNeed);
    f("YellowKeyNeed", &DoorTrigger::YellowKeyNeed)("door", &DoorTrigger::door)("DoorWaiting", &DoorTrigger::DoorWaiting);
}

// The first flag set decides alone: with red and blue both needed, only the red key is tested.
// Without a current player a needed key counts as missing.
const char* DoorTrigger::MissingKey() const {
    const Player* player = Player::Current();
    if (RedKeyNeed) return player && player->RedKey() ? nullptr : "#RedKeyRequire";
    if (BlueKeyNeed) return player && player->BlueKey() ? nullptr : "#BlueKeyRequire";
    if (YellowKeyNeed) return player && player->YellowKey() ? nullptr : "#YellowKeyRequire";
    return nullptr;
}

void DoorTrigger::PlayDoorSound(const char* name) const {
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound(name, transform().position(), kSoundLifetime);
}

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!Counts(other) || !door) return;
    // The keys are the current player's even when a monster enters, so a monster passes a locked
    // door once the player holds its key.
    if (const char* missing = MissingKey()) {
        // A monster is kept out silently.
        if (!other.gameObject().CompareTag("Player") || triggerMessage.isShow) return;
        LanguageManager* language = LanguageManager::Instance().get();
        triggerMessage.ShowText(language ? language->GetWord(missing) : missing, InfoTriggerMessage::MessageType::Center);
        return;
    }
    // Leaves openedHere alone, so a door that a switch has opened is not claimed and later closed.
    if (door->IsOpenOrOpening()) return;
    SomebodyInDoor = DoorWaiting;
    openedHere = true;
    door->OpenWithSound();
}

void DoorTrigger::OnTriggerStay(engine::Collider& other) {
    if (Counts(other)) SomebodyInDoor = DoorWaiting;
}

void DoorTrigger::OnTriggerExit(engine::Collider&) { triggerMessage.HideText(); }

void DoorTrigger::Update() {
    if (SomebodyInDoor > 0) {
        // A hold of 100 lasts one second: a frame of 0.02 s takes 2, so it runs out after 50
        // frames without a refill.
        SomebodyInDoor -= kHoldPerSecond * engine::Time::deltaTime();
    } else if (door && openedHere && door->IsOpenOrOpening()) {
        // Cleared so that the sound and the closing happen once per opening.
        openedHere = false;
        PlayDoorSound("CloseDoor");
        door->SetState("Closing");
    }
}
