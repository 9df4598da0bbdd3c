#pragma once
// What the playtest bot tells about a run: how it ended, how long it took,
// what it killed and found, what it cost, and every place where it got
// stuck, with the goal it was after and why it gave up on it.

#include "persistence/player_data.h"
#include "platform/math/vec.h"

#include <string>
#include <vector>

namespace playtest {

enum class Outcome {
    Playing,    // not over yet
    Won,        // the level's exit: the win screen follows
    GameEnded,  // the end of the game (the last level's end volume or boss)
    Stuck,      // nothing left it could reach
    TimedOut,   // still going when the run's time was up
};
const char* OutcomeName(Outcome outcome);

struct StuckPlace {
    engine::Vec3 position;  // where the bot stood
    std::string goal;       // what it was heading for: "exit", "red key", "switch 'DigitalSwitch'"
    engine::Vec3 goalAt;    // and where that is
    std::string reason;     // "no progress for 12 s", "the way crosses 'Red Door', which needs the red key"
};

struct BotReport {
    std::string level;
    Outcome outcome = Outcome::Playing;
    float seconds = 0;  // game time in control
    int kills = 0;
    int monsters = 0;  // the level's, as the HUD counts them
    int secrets = 0;
    int secretsTotal = 0;
    int damageTaken = 0;  // health and armor lost
    int deaths = 0;
    int lives = 0;  // bodies it played: one more than the deaths it came back from
    std::vector<std::string> goalsReached;  // in the order reached
    PlayerData started;  // the player's record as the level began
    PlayerData ended;    // ... and as it was won
    std::vector<StuckPlace> stuck;
    // What it found wrong with the level on its way, once each: "the way
    // leaves the navigation mesh from (9.5, 0.1, 0.0) to (11.2, 0.1, 0.0)".
    std::vector<std::string> notes;

    void Note(const std::string& note);

    // A few lines for a test's failure message or a benchmark's log.
    std::string ToString() const;
};

}  // namespace playtest
