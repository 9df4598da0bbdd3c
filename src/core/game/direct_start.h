#pragma once
// What the command line asks the game to start with instead of the title: a
// new game in a campaign level (through the new-game state), a save slot
// (through the load state), or the last save. The game root runs it once its
// states exist; the title's Continue runs the last save's load too. A start
// asked for this way goes on into play by itself: the loading screen's
// continue button is pressed the moment it comes up.

#include "platform/scene/routine.h"

#include <optional>

class DirectStart {
public:
    // A request belongs to the current world: a later world (a test, a
    // reloaded game) starts with none.
    static void RequestNewGame(int levelIndex, int difficulty);
    // 0 ... 9, or the last save.
    static void RequestLoad(std::optional<int> slot);
    static bool Pending();
    static void Clear();

    // A routine for the scene tool; a level or slot that cannot be started
    // is logged and the title comes instead. Either ends in play.
    static engine::Routine Run();

private:
    enum class Kind { None, NewGame, Load };
    struct Request {
        Kind kind = Kind::None;
        int level = 0;
        int difficulty = 0;
        std::optional<int> slot;
    };
    static Request& Current();
};
