#include "world/sealed_end.h"

#include "platform/scene/game_object.h"
#include "presentation/audio_manager.h"

#include <utility>

namespace {

constexpr float kSoundLifetime = 3;

}  // namespace

void SealedEnd::Start() {
    TriggerActivator::Start();
    // Created, it arms as every activation volume does (its state says
    // open, so a save keeps it open) and, once, sounds the door opening.
    OnCreateAction = [this] {
        SetState("Enable");
        if (std::exchange(announced, true)) return;
        if (AudioManager* audio = AudioManager::Instance().get()) {
            audio->PlaySound("OpenDoor", transform().position(), kSoundLifetime);
        }
    };
    // Walked into, the unit goes and its children with it, while the end
    // screen waits a few seconds more: the lit pad and its beam stay where
    // they stand rather than leave the player in the dark.
    OnDestroyAction = [this] {
        if (Open && IsOpen()) Open->transform().SetParent(nullptr);
    };
    // However it was placed, the box and the look agree with the state.
    SetState(State);
}

void SealedEnd::OnEnable() {
    TriggerActivator::OnEnable();
    announced = false;
    ShowLook();
}

void SealedEnd::SetState(const std::string& state) {
    TriggerActivator::SetState(state);
    ShowLook();
}

void SealedEnd::ShowLook() {
    if (Shut) Shut->SetActive(!IsOpen());
    if (Open) Open->SetActive(IsOpen());
}
