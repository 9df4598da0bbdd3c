/*
 * Answers questions about the live units, spawns new ones from templates and runs the autosave
 * timer. The lookups go through LiveUnits, which searches the current world afresh on each call,
 * so nothing is cached between frames. Both spawn calls end in Spawned, which finds the unit on
 * the new object and starts it. The autosave loop calls TryAutosave after each wait, and the
 * notice comes from the callback handed to QuickSave.
 */
#include "persistence/unit_editor.h"

#include "persistence/game_link.h"
#include "persistence/game_saved_notice.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "platform/log/log.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"
#include "pools/pool_manager.h"

using engine::log::Error;

namespace {

// How long after the last hurt the autosave waits for its next turn.
constexpr float kHurtCalmSeconds = 5;

}  // namespace

std::vector<MonoUnit*> UnitEditor::LiveUnits() {
    std::vector<MonoUnit*> live;
    for (MonoUnit* u : engine::World::Current().FindObjectsOfType<MonoUnit>(true)) {
        if (u->IsLive()) live.push_back(u);
    }
    return live;
}

// The first match wins. Units fresh from one template share its id until GenerateId, so a lookup
// among them finds whichever the engine lists first.
MonoUnit* UnitEditor::FindById(int id) {
    for (MonoUnit* u : LiveUnits()) {
        if (u->Id == id) return u;
    }
    return nullptr;
}

const UnitEditor::BaseUnit* UnitEditor::FindByName(const std::string& name) const {
    for (const BaseUnit& b : AllUnits) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

int UnitEditor::GetActiveMonsters() {
    int n = 0;
    // The condition adds 1 or 0: two "Active" monsters and one in another state give 2.
    for (MonoUnit* u : LiveUnits()) n += u->isMonster && u->State == "Active";
    return n;
}

MonoUnit* UnitEditor::SpawnUnit(const BaseUnit& unit, engine::Vec3 position, engine::Quat rotation) {
    PoolManager* pools = PoolManager::Instance().get();
    // No pool gives null without a log line, unlike the failures in Spawned.
    if (!pools || !pools->PoolDefault) return nullptr;
    return Spawned(pools->PoolDefault->Spawn(unit.unit, position, rotation), unit);
}

MonoUnit* UnitEditor::SpawnUnitWithoutPool(const BaseUnit& unit, engine::Vec3 position, engine::Quat rotation) {
    return Spawned(engine::Instantiate(unit.unit, position, rotation), unit);
}

MonoUnit* UnitEditor::Spawned(engine::GameObject* go, const BaseUnit& unit) {
    if (!go) {
        Error("> unit template '{}' has nothing to spawn", unit.name);
        return nullptr;
    }
    auto* u = go->GetComponent<MonoUnit>();
    if (!u) {
        Error("> unit template '{}' carries no unit", unit.name);
        engine::Destroy(go);
        return nullptr;
    }
    // Health, id, wiring and state are the template's as instantiated; the
    // id stays the template's until GenerateId.
    u->SetState(u->State);
    u->CreateUnit();
    return u;
}

void UnitEditor::StartAutoSaveKD() { StartRoutine(CheckForAutosave()); }

void UnitEditor::StopAutoSaveKD() { StopAllRoutines(); }

bool UnitEditor::TryAutosave() {
    GameLink& game = GameLink::Get();
    SaveManager* saves = SaveManager::Instance().get();
    // A missing player or save manager is logged; the refusals below are normal play and stay
    // silent. HasPlayer comes first, before the player's state is asked for.
    if (!game.HasPlayer() || !saves) {
        Error(">> CANT DO AUTOSAVE");
        return false;
    }
    if (!game.PlayerEnabled() || !game.PlayerGrounded() || GetActiveMonsters() != 0) return false;
    // A checkpoint taken while something is hurting the player could reload
    // into the same harm again and again.
    if (game.PlayerHurtWithin(kHurtCalmSeconds)) return false;
    saves->QuickSave([this] { StartRoutine(CheckpointAction()); });
    return true;
}

engine::Routine UnitEditor::CheckForAutosave() {
    for (;;) {
        // The wait comes first, so with 30 seconds the first attempt is at about 30. A refused one
        // is not retried early: the next comes at about 60.
        co_await engine::WaitForSeconds(AutosaveCooldown);
        TryAutosave();
    }
}

engine::Routine UnitEditor::CheckpointAction() { return GameSavedNotice(transform().position()); }
