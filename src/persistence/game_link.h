#pragma once
// What level units and saves need from the game above them: the current
// player, the loaded level and a few presentation services. Persistence
// reaches them only through this interface, so it depends on nothing of the
// player, the game root or presentation; the game installs the real link.
// Until then (tools, persistence's own tests) the link answers as if no
// player and no level were there, and plays and shows nothing.

#include "persistence/player_data.h"
#include "persistence/unit_save.h"
#include "platform/math/vec.h"

#include <optional>
#include <string>

class GameLink {
public:
    enum class MessageType { Center, Top };

    virtual ~GameLink() = default;

    // The current world's link; never null.
    static GameLink& Get();
    // Into the current world, and gone with it. Not owned; null restores the
    // link that answers "nothing there".
    static void Install(GameLink* link);

    // The current player.
    virtual bool HasPlayer() const { return false; }
    virtual bool PlayerEnabled() const { return false; }
    virtual bool PlayerGrounded() const { return false; }
    // Lost health within the last `seconds` (say, standing in acid).
    virtual bool PlayerHurtWithin(float seconds) const { (void)seconds; return false; }
    // Its record for a save document: the body's own facing, the weapons as held.
    virtual PlayerData PlayerRecord() const { return {}; }
    // A monster unit was removed, or a secret found: the level statistics count it.
    virtual void CountKill() {}
    virtual void CountSecret() {}

    // The loaded (or last unloaded) level.
    virtual std::string LevelName() const { return {}; }
    virtual int LevelIndex() const { return 0; }
    // Its initial document, read afresh.
    virtual std::optional<UnitSave> LevelDocument() const { return std::nullopt; }

    // Presentation.
    virtual void PlaySound(const std::string& name, engine::Vec3 position, float lifetime) {
        (void)name, (void)position, (void)lifetime;
    }
    virtual std::string Word(const std::string& key) const { return key; }
    virtual void ShowMessage(const std::string& text, MessageType type) { (void)text, (void)type; }
    virtual void HideMessage() {}
};
