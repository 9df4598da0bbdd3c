/*
 * Keeps the player's health, armor, keys, weapons and timers, and passes their changes to the HUD.
 * The constructor counts the level, CreatePlayer spawns the body and restores a PlayerData record,
 * and SetEnable then switches control, HUD and movement on and off until DestroyPlayer. Damage
 * enters through SetHealth, which spends armor through SetArmor. The setters also work without a
 * HUD; SetEnable(true) sends the stored values again once it is up. The timed routines test their
 * handle after a wait before touching the player.
 */
#include "player/player.h"

#include "core/component_tools.h"
#include "culling/culling_manager.h"
#include "core/di.h"
#include "core/game_root.h"
#include "core/game_state.h"
#include "core/levels/level_manager.h"
#include "core/menu_link.h"
#include "hud/key.h"
#include "persistence/game_saved_notice.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "hud/player_hud_panel.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/feedback/glitch_activator.h"
#include "persistence/settings.h"
#include "player/blood_damage_panel.h"
#include "player/crosshire.h"
#include "player/damage_direction_indicator.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "hud/desktop_controls.h"
#include "player/gms_player.h"
#include "core/player_extension.h"
#include "presentation/audio_manager.h"
#include "pools/pool_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

using engine::Ref;
using engine::log::Info;

Player::~Player() { Leave(); }

Player* Player::Current() { return dynamic_cast<Player*>(CurrentPlayer::Get()); }

Player::Player() {
    DI::Add(this);
    // The level is wholly active now: its sections are gathered and only "main" left showing.
    if (CullingManager* culling = CullingManager::Instance().get()) culling->FindAllCullingObject();
    // These count what is still live, while the level document gives the totals. A level resumed
    // with 12 of its 20 monsters alive therefore starts at 8 / 20 on the HUD.
    for (MonoUnit* u : UnitEditor::LiveUnits()) {
        remainingMonsters += u->isMonster;
        remainingSecrets += u->IsHiddenSecret();
    }
    if (LevelManager* levels = LevelManager::Instance().get()) {
        levelMonstersAmount = levels->CurrentLevel.GetMonstersCount();
        LevelSecretsAmount = levels->CurrentLevel.GetSecretsCount();
    }
    // A scene played on its own has no level document to count from.
    levelMonstersAmount = std::max(levelMonstersAmount, remainingMonsters);
    // The larger value wins, so the found count cannot start below zero: 0 in the document and 3
    // live secrets give a total of 3, shown as 0 / 3.
    LevelSecretsAmount = std::max(LevelSecretsAmount, remainingSecrets);
}

PlayerHudPanel* Player::SpawnedHud() { return PlayerHudPanel::Spawned(); }

ResourceContainer<PlayerHudPanel>& Player::PlayerHud() const { return GameRoot::Instance()->PlayerHud; }

engine::Vec3 Player::BodyPosition() const { return playerPrefab->transform().position(); }

// --- life -------------------------------------------------------------------

void Player::CreatePlayer(const PlayerData& playerData) {
    // The body comes first, because hurt sounds and GetPlayerData read its position through
    // playerPrefab. Health starts at 0 on a new object, so a positive saved value goes in as a
    // heal.
    SpawnPlayerPrefab(playerData.position, playerData.rotation);
    SetHealth(playerData.health);
    SetArmor(playerData.armor);
    GameplayTime = playerData.gameplayTime;
    difficulty = playerData.difficulty;
    SetRedKey(playerData.redKey);
    SetBlueKey(playerData.blueKey);
    SetYellowKey(playerData.yellowKey);
    if (CullingManager* culling = CullingManager::Instance().get()) {
        for (const std::string& group : playerData.cullingState) culling->EnableGroup(group);
    }
    weaponManager = std::make_unique<Weapons::WeaponManager>();
    weaponManager->WeaponsInit(playerData.selectedWeapon);
    // The order ties weapon number n to stats[n - 1], from 1 for the pistol to 6 for the polter.
    // GetPlayerData lists the same order; change both together, or ammo is restored to the wrong
    // weapon.
    const WeaponStat* stats[] = {&playerData.pistolStat, &playerData.shotgunStat, &playerData.machinegunStat,
                                 &playerData.riffleStat, &playerData.plasmaStat, &playerData.polterStat};
    for (int n = 1; n <= 6; ++n) {
        if (Weapon* w = weaponManager->WeaponByNumber(n)) w->SetStat(*stats[n - 1]);
    }
    // 1 to 6 pick the weapon; anything else keeps WeaponsInit's choice.
    if (Weapon* w = weaponManager->WeaponByNumber(playerData.selectedWeapon)) weaponManager->SetCurrentWeapon(w);
    ComponentTools& tools = *ComponentTools::Instance();
    TimeCor = tools.StartCor(GameplayTimeRoutine(Ref<Player>(this)));
    tools.OnUpdate().Add(this, &Player::DoUpdate);
    // SpawnPlayerPrefab switched the movement controller on; this takes it off again, fires the
    // disable events and leaves the player waiting for SetEnable(true).
    SetEnable(false);
    if (UnitEditor* units = UnitEditor::Instance().get()) units->StartAutoSaveKD();
    // Last, so that listeners find the body, weapons and stats in place, with Enable() still
    // false.
    OnPlayerCreated.Invoke();
}

PlayerData Player::GetPlayerData() const {
    PlayerData d;
    d.health = _health;
    d.armor = _armor;
    d.gameplayTime = GameplayTime;
    d.position = BodyPosition();
    // The states that build the next level or load a save give the facing themselves.
    d.rotation = engine::Quat::Euler(0, 0, 1);
    if (const CullingManager* culling = CullingManager::Instance().get()) {
        d.cullingState = culling->GetEnabledGroups().value_or(std::vector<std::string>{});
    }
    d.difficulty = difficulty;
    const Weapon* current = weaponManager ? weaponManager->currentWeapon() : nullptr;
    d.selectedWeapon = current ? current->WeaponNumber : 0;
    d.redKey = _redKey;
    d.blueKey = _blueKey;
    d.yellowKey = _yellowKey;
    WeaponStat* stats[] = {&d.pistolStat, &d.shotgunStat, &d.machinegunStat,
                           &d.riffleStat, &d.plasmaStat, &d.polterStat};
    for (int n = 1; n <= 6; ++n) {
        if (const Weapon* w = weaponManager ? weaponManager->WeaponByNumber(n) : nullptr) *stats[n - 1] = w->GetStat();
    }
    return d;
}

void Player::DestroyPlayer() {
    // Take any snapshot before this call: it clears the play time, destroys the body whose
    // position GetPlayerData reads, and drops the weapons with their ammo.
    GameplayTime = 0;
    ComponentTools& tools = *ComponentTools::Instance();
    tools.StopCor(TimeCor);
    tools.OnUpdate().Remove(this, &Player::DoUpdate);
    if (playerPrefab) engine::Destroy(playerPrefab.get());
    if (weaponManager) {
        weaponManager->Destroy();
        weaponManager.reset();
    }
    if (PlayerHudPanel* hud = SpawnedHud()) hud->gameObject().SetActive(false);
    // Listeners run when the weapons are already gone but this object is still registered;
    // DI::Remove and Leave follow further down.
    OnPlayerRemoved.Invoke();
    if (CurrentMusicTheme) {
        CurrentMusicTheme->Stop();
        engine::Destroy(&CurrentMusicTheme->gameObject());
    }
    if (UnitEditor* units = UnitEditor::Instance().get()) units->StopAutoSaveKD();
    DI::Remove(this);
    Leave();
    DesktopControls::SetInControl(false);  // a removed player holds the mouse no longer
}

void Player::SpawnPlayerPrefab(engine::Vec3 position, engine::Quat rotation) {
    playerPrefab = engine::Instantiate(engine::Resources::Load(prefabPath), position, rotation);
    if (auto* controller = engine::World::Current().FindObjectOfType<GMSPlayer>(true)) controller->SetEnabled(true);
}

// --- health, armor, keys -----------------------------------------------------

void Player::SetHealth(int value) {
    if (Immortal) return;
    int newHealth = value;
    if (value < _health && _armor > 0) {
        // The blow is sounded here because armor can hide it from the branch below: a hit of 1
        // costs 1 armor and 1 / 2 = 0 health. PlayHurtSound clears the flag, so a hit that lowers
        // both sounds once.
        if (canPlayHurtSound) PlayHurtSound();
        // The value passed in is the health the hit would leave without armor. At 100 health and
        // 50 armor, SetHealth(80) is 20 damage: armor 30, health 100 - 10 = 90. At 10 armor,
        // SetHealth(70) is 30 damage: newArmor is -20, so armor ends at 0 and health at 80.
        const int damage = _health - value;
        const int newArmor = _armor - damage;
        if (newArmor < 0) {
            SetArmor(0);
            newHealth = _health + newArmor;  // what the armor did not absorb comes off in full
        } else {
            SetArmor(newArmor);
            newHealth = _health - damage / 2;
            Info("MIN ARMOR {0}", newArmor);
            Info("{0} = {1} - {2}", newHealth, _health, damage / 2);
        }
    }
    PlayerHudPanel* hud = SpawnedHud();
    if (hud) hud->Health->SetText(std::to_string(newHealth));
    if (newHealth > _health) {
        if (hud) hud->HealthHeal();
    } else if (newHealth < _health) {
        lastHurtTime = engine::Time::time();
        ShowBloodDamage();
        if (hud) hud->HealthDamage();
        if (canPlayHurtSound) PlayHurtSound();
    }
    if (newHealth <= 0) {
        _health = 0;
        GameStatesManager::EnableState(GameStateId::Dead);
    } else {
        _health = newHealth;
    }
    if (hud) hud->HealthEmptyLight->SetActive(_health <= 30);
}

void Player::SetArmor(int value) {
    PlayerHudPanel* hud = SpawnedHud();
    if (hud) hud->Armor->SetText(std::to_string(value));
    if (value > _armor) {
        if (hud) hud->ArmorHeal();
    } else if (value < _armor) {
        // SetHealth comes through here when armor takes a hit, so blood shows even when the health
        // loss rounds to 0.
        ShowBloodDamage();
        if (hud) hud->ArmorDamage();
    }
    if (value <= 0) {
        _armor = 0;
        if (hud) hud->SetOldColorArmor();
    } else {
        _armor = value;
    }
}

void Player::SetRedKey(bool value) {
    // Stored even while no HUD exists; SetEnable(true) passes the three keys through their setters
    // again to light the cards.
    _redKey = value;
    if (PlayerHudPanel* hud = SpawnedHud()) hud->RedCard->SetActive(value);
}

void Player::SetBlueKey(bool value) {
    _blueKey = value;
    if (PlayerHudPanel* hud = SpawnedHud()) hud->BlueCard->SetActive(value);
}

void Player::SetYellowKey(bool value) {
    _yellowKey = value;
    if (PlayerHudPanel* hud = SpawnedHud()) hud->YellowCard->SetActive(value);
}

void Player::PlayHurtSound() {
    AudioManager::Instance()->PlaySound("Hurt", BodyPosition(), 2, false);
    // Closed here and reopened by HurtSoundGate half a second later, so a burst of hits within
    // that time gives a single cry. Callers test the flag before the call.
    canPlayHurtSound = false;
    ComponentTools::Instance()->StartCor(HurtSoundGate(Ref<Player>(this)));
}

void Player::ShowBloodDamage() {
    if (!PoolManager::Instance()) return;
    BloodDamage.Show(&PoolManager::Instance()->UiPoolParent->transform());
    if (auto* panel = BloodDamage.SpawnedObject ? BloodDamage.SpawnedObject->GetComponent<BloodDamage_Panel>() : nullptr) {
        panel->Damage();
    }
}

void Player::ShowDamageFrom(engine::GameObject& attacker) {
    if (DamageDirectionIndicator* indicator = DamageIndicator.Get().get()) indicator->ShowDamage(attacker);
}

// --- control -------------------------------------------------------------------

void Player::SetEnable(bool value) {
    // There is no test for a real change: passing the value already set fires the events and runs
    // the whole branch again.
    if (value) {
        OnEnable.Invoke();
        SetFOV(Settings::Setting_Fov.Value());
        PlayerExtension::Instance()->OnPlayerEnable.Invoke();
        engine::Transform* uiParent = &PoolManager::Instance()->UiPoolParent->transform();
        PlayerHud().Show(uiParent);
        Crosshire.Show(uiParent);
        if (Crosshire.SpawnedObject) CrosshireComp = Crosshire.SpawnedObject->GetComponent<::Crosshire>();
        DamageIndicator.Show(uiParent);
        // The stored values go back through the setters to reach a HUD that may not have existed
        // when CreatePlayer set them. An equal health or armor value sets off neither the heal nor
        // the damage effect.
        SetHealth(_health);
        SetArmor(_armor);
        SetRedKey(_redKey);
        SetBlueKey(_blueKey);
        SetYellowKey(_yellowKey);
        // Beneath the other UI.
        PlayerHud().SpawnedObject->transform().SetAsFirstSibling();
        if (Settings::Setting_Death.Value() == 1) Settings::Setting_Death.SetValue(0);
        UpdateLevelStatistic();
        // The HUD was not up when the first weapon was drawn.
        if (weaponManager) weaponManager->UpdateAmmo();
    } else {
        OnDisable.Invoke();
        PlayerExtension::Instance()->OnPlayerDisable.Invoke();
        if (PlayerHudPanel* hud = SpawnedHud()) hud->gameObject().SetActive(false);
        Crosshire.Hide();
        DamageIndicator.Hide();
        if (weaponManager) weaponManager->StopSwayByEscape();
    }
    // Set after the events, so a listener that reads Enable() during OnEnable or OnDisable still
    // gets the previous value.
    enable = value;
    DesktopControls::SetInControl(value);
    // Out of play the body stands in no volume, so acid and spikes wait for it
    // as the monsters do; behind a loading screen it stays out until let go.
    if (GMSPlayer* movement = GMSPlayer::Instance().get()) movement->SetEnabled(value && !Placeholder);
}

void Player::SetFOV(float value) {
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = value;
    fov = value;
}

void Player::ShowHitMarkers() {
    if (CrosshireComp) CrosshireComp->ShowHitCrosshire();
}

void Player::UpdateLevelStatistic() {
    PlayerHudPanel& hud = *PlayerHud().Get();
    hud.Monsters->SetText(fmt::format("{} / {}", levelMonstersAmount - remainingMonsters, levelMonstersAmount));
    hud.Secrets->SetText(fmt::format("{} / {}", LevelSecretsAmount - remainingSecrets, LevelSecretsAmount));
}

void Player::OpenMenu() {
    SetEnable(false);
    MenuLink::OpenMenu();
}

void Player::CloseMenu() {
    // The menus give control back as they close; without them, it comes back here.
    if (!MenuLink::CloseMenu()) SetEnable(true);
}

void Player::DoUpdate() {
    // The keyboard mapping's own quicksave key takes over once the mapping lands.
    static const Key quickSave("quickSave");
    if (Placeholder || savedNoticeShowing || !quickSave.GetButtonDown()) return;
    if (SaveManager* saves = SaveManager::Instance().get()) {
        saves->QuickSave([this] { ComponentTools::Instance()->StartCor(SavedNotice(Ref<Player>(this))); });
    }
}

// --- timed states ----------------------------------------------------------------

void Player::SetImmortal() { ComponentTools::Instance()->StartCor(ImmortalRoutine(Ref<Player>(this))); }

void Player::WaitToEnd() { ComponentTools::Instance()->StartCor(WaitToEndRoutine(Ref<Player>(this))); }

std::string Player::GetPlayerTime() const {
    int minutes = static_cast<int>(std::floor(GameplayTime / 60));
    int seconds = static_cast<int>(std::nearbyint(std::fmod(GameplayTime, 60.0f)));  // ties to even
    // Rounding can reach a full minute: 119.6 has 1 whole minute and 59.6 seconds, which round to
    // 60. The carry makes that 2:00 instead of 1:60.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    return fmt::format("{}:{:02}", minutes, seconds);
}

engine::Routine Player::GameplayTimeRoutine(Ref<Player> self) {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        if (!self) co_return;
        // A second counts whole if the player is in control when it ends, and not at all
        // otherwise.
        if (self->enable) self->GameplayTime += 1;
    }
}

engine::Routine Player::SavedNotice(Ref<Player> self) {
    self->savedNoticeShowing = true;
    co_await ComponentTools::Instance()->StartCor(GameSavedNotice(self->BodyPosition()));
    if (self) self->savedNoticeShowing = false;
}

engine::Routine Player::HurtSoundGate(Ref<Player> self) {
    co_await engine::WaitForSeconds(0.5f);
    if (self) self->canPlayHurtSound = true;
}

engine::Routine Player::ImmortalRoutine(Ref<Player> self) {
    self->Immortal = true;
    if (GlitchActivator* glitch = GlitchActivator::Instance().get()) glitch->EnableImmortalGlitch();
    co_await engine::WaitForSeconds(self->ImmortalTime);
    if (self) self->Immortal = false;
    // Outside the test of self, because the effect belongs to GlitchActivator and would otherwise
    // stay on when the player is removed before the time is up.
    if (GlitchActivator* glitch = GlitchActivator::Instance().get()) glitch->DisableImmortalGlitch();
}

engine::Routine Player::WaitToEndRoutine(Ref<Player> self) {
    for (;;) {
        co_await engine::WaitForSeconds(4);
        if (!self) co_return;
        // Out of control at a tick, it waits for the next one: with a menu open from second 3 to
        // 9, the ticks at 4 and 8 pass and the End state comes at 12.
        if (self->enable) {
            GameStatesManager::EnableState(GameStateId::End);
            co_return;
        }
    }
}
