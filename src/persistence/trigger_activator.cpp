#include "persistence/trigger_activator.h"

#include "persistence/game_link.h"
#include "persistence/game_saved_notice.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "platform/physics/collider.h"

void TriggerActivator::Start() {
    // Creating the unit arms it, and its state says so: a save made before
    // the player walks in must not bring it back disarmed.
    OnCreateAction = [this] { SetState("Enable"); };
}

void TriggerActivator::SetState(const std::string& state) {
    State = state;
    if (state == "Enable") SetBoxEnabled(true);
    else if (state == "Disable") SetBoxEnabled(false);
}

void TriggerActivator::SetBoxEnabled(bool enabled) {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void TriggerActivator::OnTriggerEnter(engine::Collider& other) {
    GameLink& game = GameLink::Get();
    if (wasActive || !other.gameObject().CompareTag("Player") || !game.PlayerEnabled()) return;
    if (isQuickSave) {
        // With a monster fighting the checkpoint stays armed for the next entry.
        if (UnitEditor::GetActiveMonsters() != 0) return;
        SaveManager* saves = SaveManager::Instance().get();
        if (!saves) return;
        saves->QuickSave([this] {
            wasActive = true;
            StartRoutine(CheckpointAction());
        });
    } else if (isSecret) {
        game.CountSecret();
        wasActive = true;
        StartRoutine(RemoveAction());
    } else {
        RemoveUnit();
    }
}

engine::Routine TriggerActivator::RemoveAction() {
    GameLink& game = GameLink::Get();
    game.ShowMessage(game.Word("#SecretFound"), GameLink::MessageType::Center);
    game.PlaySound("SecretFound", transform().position(), 3);
    co_await engine::WaitForSeconds(3);
    GameLink::Get().HideMessage();
    RemoveUnit();
}

engine::Routine TriggerActivator::CheckpointAction() {
    co_await StartRoutine(GameSavedNotice(transform().position()));
    RemoveUnit();
}
