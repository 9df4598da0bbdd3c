#pragma once
// The link through which level units and saves reach the running game: the
// current player, the level manager's level, the audio and language
// managers. It lives with the player, the lowest layer that sees all of
// them; the game root installs it in every world it starts in.

#include "persistence/game_link.h"

class RunningGameLink final : public GameLink {
public:
    // Into the current world.
    static void Install();

    bool HasPlayer() const override;
    bool PlayerEnabled() const override;
    bool PlayerGrounded() const override;
    bool PlayerHurtWithin(float seconds) const override;
    PlayerData PlayerRecord() const override;
    void CountKill() override;
    void CountSecret() override;

    std::string LevelName() const override;
    int LevelIndex() const override;
    std::optional<UnitSave> LevelDocument() const override;

    void PlaySound(const std::string& name, engine::Vec3 position, float lifetime) override;
    std::string Word(const std::string& key) const override;
    // The game's own message line (secrets, checkpoints, saves), one per
    // world; each notice is logged too.
    void ShowMessage(const std::string& text, MessageType type) override;
    void HideMessage() override;
};
