#pragma once
// The game-side state of the one player: health and armor with the game's
// damage model, the three keys, invulnerability, the level statistics and
// the play time. A plain object that a game state creates and removes (the
// game root keeps it as Game.mainPlayer); it spawns and destroys the body,
// which carries the movement controller and the camera.
//
// Its timed routines run on the scene tool (ComponentTools), so they may
// outlive it; each holds a handle that reads absent once the player is gone.
// The subsystems below it see it as the CurrentPlayer.

#include "core/current_player.h"
#include "core/resource_container.h"
#include "persistence/player_data.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioSource;
}
class Crosshire;
class DamageDirectionIndicator;
class PlayerHudPanel;
namespace Weapons {
class WeaponManager;
}

class Player : public CurrentPlayer {
public:
    // Registers itself in the service registry and becomes the current player.
    Player();
    ~Player() override;

    // The current player, or null.
    static Player* Current();

    std::unique_ptr<Weapons::WeaponManager> weaponManager;  // made by CreatePlayer

    std::string prefabPath = "prefabs/Player/Player";
    ResourceContainer<engine::GameObject> Crosshire{"Prefabs/Ui/HUD/Crosshire"};
    ResourceContainer<engine::GameObject> BloodDamage{"Prefabs/Ui/HUD/BloodDamage"};
    ResourceContainer<DamageDirectionIndicator> DamageIndicator{"Prefabs/Ui/HitDirectionIndicator"};
    engine::Ref<::Crosshire> CrosshireComp;
    engine::Ref<engine::AudioSource> CurrentMusicTheme;  // set when play starts
    int difficulty = 0;  // kept and saved only
    bool Immortal = false;
    float ImmortalTime = 30;
    bool canPlayHurtSound = true;
    float GameplayTime = 0;  // seconds in control in this run
    engine::Event OnEnable;
    engine::Event OnDisable;
    int levelMonstersAmount = 0;
    int LevelSecretsAmount = 0;
    int remainingMonsters = 0;
    int remainingSecrets = 0;
    // A loading, death, win or end screen holds the game.
    bool Placeholder = false;
    // Game time of the last loss of health, if any.
    std::optional<float> lastHurtTime;
    engine::RoutineHandle TimeCor;

    // Every change of health goes through here: armor takes the full damage
    // and health half of it while armor lasts; invulnerability ignores every
    // change; 0 enters the death state.
    int health() const override { return _health; }
    void SetHealth(int value) override;
    int armor() const { return _armor; }
    void SetArmor(int value);
    bool RedKey() const { return _redKey; }
    void SetRedKey(bool value);
    bool BlueKey() const { return _blueKey; }
    void SetBlueKey(bool value);
    bool YellowKey() const { return _yellowKey; }
    void SetYellowKey(bool value);
    // In control: HUD up, time counting, monsters running.
    bool Enable() const override { return enable; }
    void SetEnable(bool value);
    void SetFOV(float value);
    void ShowHitMarkers() override;
    void ShowDamageFrom(engine::GameObject& attacker) override;
    // The game root's HUD container.
    ResourceContainer<PlayerHudPanel>& PlayerHud() const;
    // The HUD once it has been shown; null before (its steps are skipped then).
    static PlayerHudPanel* SpawnedHud();

    // Builds the player from a snapshot; it stays disabled until enabled.
    void CreatePlayer(const PlayerData& playerData);
    PlayerData GetPlayerData() const;
    void DestroyPlayer();
    void SpawnPlayerPrefab(engine::Vec3 position, engine::Quat rotation);
    void SetImmortal();
    void UpdateLevelStatistic();
    void OpenMenu();
    void CloseMenu();
    void DoUpdate();
    // Play time as minutes and two-digit seconds, "2:05".
    std::string GetPlayerTime() const;
    // Ends the game at the first 4-second boundary at which the player is in control.
    void WaitToEnd();

private:
    engine::Vec3 BodyPosition() const;
    void PlayHurtSound();
    void ShowBloodDamage();

    static engine::Routine GameplayTimeRoutine(engine::Ref<Player> self);
    static engine::Routine HurtSoundGate(engine::Ref<Player> self);
    static engine::Routine SavedNotice(engine::Ref<Player> self);
    static engine::Routine ImmortalRoutine(engine::Ref<Player> self);
    static engine::Routine WaitToEndRoutine(engine::Ref<Player> self);

    int _health = 0;
    int _armor = 0;
    bool _redKey = false;
    bool _blueKey = false;
    bool _yellowKey = false;
    bool enable = false;
    float fov = 0;
    bool savedNoticeShowing = false;  // "GAME SAVED" of the quicksave key

};
