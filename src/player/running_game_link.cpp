/*
 * Answers GameLink calls by looking up the current player and the managers afresh on each call, so
 * it keeps no pointers that could go stale. Queries fall back to false, 0, an empty value or the
 * key itself when their source is absent. Kills and secrets are counted down in the Player first
 * and then shown.
 */
#include "player/running_game_link.h"

#include "core/levels/level_manager.h"
#include "hud/player_hud_panel.h"
#include "platform/log/log.h"
#include "player/gms_player.h"
#include "player/player.h"
#include "presentation/audio_manager.h"
#include "presentation/language_manager.h"
#include "world/feedback/info_trigger_message.h"

namespace {

// The message line of the units and saves, living as long as its world.
InfoTriggerMessage& NoticeLine() { return engine::World::Current().Local<InfoTriggerMessage>(); }

// The counters are on the HUD once it has been shown.
void RefreshStatistics(Player& player) {
    // Before that the counts still change, and SetEnable(true) writes them when it shows the HUD.
    if (Player::SpawnedHud()) player.UpdateLevelStatistic();
}

}  // namespace

void RunningGameLink::Install() {
    // One object serves every Install and lives until the program ends, so the pointer handed over
    // stays valid across worlds.
    static RunningGameLink link;
    GameLink::Install(&link);
}

bool RunningGameLink::HasPlayer() const { return Player::Current() != nullptr; }

bool RunningGameLink::PlayerEnabled() const {
    Player* player = Player::Current();
    return player && player->Enable();
}

bool RunningGameLink::PlayerGrounded() const {
    GMSPlayer* controller = GMSPlayer::Instance().get();
    return controller && controller->wasGrounded;
}

bool RunningGameLink::PlayerHurtWithin(float seconds) const {
    Player* player = Player::Current();
    // No loss of health yet means false. The limit is strict: hurt at 10.0 and asked for 3
    // seconds, it is true at 12.9 and false at 13.0.
    return player && player->lastHurtTime && engine::Time::time() - *player->lastHurtTime < seconds;
}

PlayerData RunningGameLink::PlayerRecord() const {
    Player* player = Player::Current();
    if (!player) return {};
    PlayerData d = player->GetPlayerData();
    // A save keeps the body's facing, unlike the record passed to the next level.
    if (player->playerPrefab) d.rotation = player->playerPrefab->transform().rotation();
    return d;
}

void RunningGameLink::CountKill() {
    if (Player* player = Player::Current()) {
        // Report each kill once: with 12 of 20 remaining, this makes 11 and the HUD goes from 8 /
        // 20 to 9 / 20.
        --player->remainingMonsters;
        RefreshStatistics(*player);
    }
}

void RunningGameLink::CountSecret() {
    if (Player* player = Player::Current()) {
        --player->remainingSecrets;
        RefreshStatistics(*player);
    }
}

std::string RunningGameLink::LevelName() const {
    LevelManager* levels = LevelManager::Instance().get();
    return levels ? levels->CurrentLevel.name : std::string();
}

int RunningGameLink::LevelIndex() const {
    LevelManager* levels = LevelManager::Instance().get();
    return levels ? levels->GetLevelIndex() : 0;
}

std::optional<UnitSave> RunningGameLink::LevelDocument() const {
    LevelManager* levels = LevelManager::Instance().get();
    return levels ? levels->CurrentLevel.GetSave() : std::nullopt;
}

void RunningGameLink::PlaySound(const std::string& name, engine::Vec3 position, float lifetime) {
    if (AudioManager* audio = AudioManager::Instance().get()) audio->PlaySound(name, position, lifetime, false);
}

std::string RunningGameLink::Word(const std::string& key) const {
    LanguageManager* language = LanguageManager::Instance().get();
    // Without a language manager the key comes back, so the caller still has some text to show.
    return language ? language->GetWord(key) : key;
}

void RunningGameLink::ShowMessage(const std::string& text, MessageType type) {
    engine::log::Info("[MESSAGE] {} {}", type == MessageType::Top ? "top" : "centre", text);
    NoticeLine().ShowText(text, type == MessageType::Top ? InfoTriggerMessage::MessageType::Top
                                                         : InfoTriggerMessage::MessageType::Center);
}

void RunningGameLink::HideMessage() { NoticeLine().HideText(); }
