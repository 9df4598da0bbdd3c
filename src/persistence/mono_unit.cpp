/*
 * Carries a unit through creation, damage and removal, and passes events on to other units by id.
 * ApplyDamage leads to RemoveUnit, which wakes the units of OnDestroy through CreateUnit, and that
 * follows their OnCreate lists in turn.
 */
#include "persistence/mono_unit.h"

#include "persistence/game_link.h"
#include "persistence/save_json.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

void MonoUnit::GenerateId() {
    int id = 0;
    do {
        // Draws nine-digit numbers until no unit found by FindById has the id.
        id = engine::Random::Range(100000000, 999999999);
    } while (UnitEditor::FindById(id));
    Id = id;
}

void MonoUnit::CreateUnit() {
    if (OnCreateAction) OnCreateAction();
    // Loops over a copy, so a woken unit may change the list meanwhile.
    for (int id : std::vector<int>(OnCreate)) {
        if (MonoUnit* u = UnitEditor::FindById(id)) u->CreateUnit();
    }
}

void MonoUnit::ApplyDamage(int damage) {
    if (!Deployable || !canGetDamage) return;
    Health -= damage;
    // Runs for the fatal hit too: 10 health and 15 damage give -5, then this, then the removal.
    if (OnDamage) OnDamage();
    if (Health <= 0) RemoveUnit();
}

void MonoUnit::RemoveUnit() {
    // Two hits in one frame, or a pickup touched twice, remove (and count) once.
    if (!IsLive()) return;
    if (OnDestroyAction) OnDestroyAction();
    for (int id : std::vector<int>(OnDestroy)) {
        MonoUnit* u = UnitEditor::FindById(id);
        if (!u) continue;
        if (auto* trigger = u->GetComponent<TriggerActivator>()) trigger->SetState("Enable");
        u->CreateUnit();
    }
    if (CountsAsKill()) GameLink::Get().CountKill();
    // Comes last because it ends IsLive, which lets the guard above turn away later calls.
    if (DestroyWhenRemove) engine::Destroy(&gameObject());
    else gameObject().SetActive(false);
}

void MonoUnit::PlayDamageSound() { GameLink::Get().PlaySound("MonsterHit", transform().position(), 3); }

Unit MonoUnit::GetSave() const {
    Unit u;
    u.name = Name;
    u.health = Health;
    u.position = transform().position();
    u.Id = Id;
    u.isMonster = isMonster;
    u.isSecret = isSecret;
    u.rotation = transform().rotation();
    u.scale = transform().localScale();
    u.State = State;
    u.OnCreate = OnCreate;
    u.OnDestroy = OnDestroy;
    return u;
}

void MonoUnit::TestSave() const { engine::log::Info("{}", engine::DumpJson(engine::ToJson(GetSave()))); }

bool MonoUnit::IsLive() const {
    return gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}
