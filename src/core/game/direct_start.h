#pragma once
// What the command line asks the game to start with instead of the title: a
// new game in a campaign level (through the new-game state), or a save slot.
// The game root runs it once its states exist; the title's Continue runs the
// load too. Until the load state lands, the load drives the level manager and
// the player creation itself, the way it will.

#include "platform/scene/routine.h"

#include <optional>

class DirectStart {
public:
    static void RequestNewGame(int levelIndex, int difficulty);
    // 0 ... 9, or the last save.
    static void RequestLoad(std::optional<int> slot);
    static bool Pending() { return kind_ != Kind::None; }
    static void Clear() { kind_ = Kind::None; }

    // A routine for the scene tool; a level or slot that cannot be started
    // is logged and the title comes instead. Either ends in play.
    static engine::Routine Run();

private:
    enum class Kind { None, NewGame, Load };
    static inline Kind kind_ = Kind::None;
    static inline int level_ = 0;
    static inline int difficulty_ = 0;
    static inline std::optional<int> slot_;
};
