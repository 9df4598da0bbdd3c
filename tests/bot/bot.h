#pragma once
// The playtest bot: plays the level that is loaded through the same input a
// desktop player gives (keys, mouse look, fire, use, jump), never by moving
// the player or hurting a unit itself. It knows the level as a player who
// has looked round it does (level_map.h), plans its way over the navigation
// mesh to the next goal (planner.h), turns to and shoots the monsters it
// sees with the weapons it carries, and keeps a report of the run.
//
// Out of control it taps the buttons that go on (a loading screen's
// continue, a win screen's skip). Attach it to a running engine; from then
// on it feeds each frame's input:
//
//     playtest::Bot bot(engine::Engine::Current());
//     const playtest::BotReport& report = bot.Play();  // frames until the level ends
//
// or, to measure frames yourself, call engine.Frame() until bot.Done().

#include "bot/bot_report.h"
#include "bot/hands.h"
#include "bot/level_map.h"
#include "bot/pilot.h"
#include "bot/planner.h"
#include "bot/screen_taps.h"
#include "bot/sight.h"

namespace engine {
class Engine;
}

namespace playtest {

struct BotOptions {
    // Game seconds (in control or not) before the run counts as timed out.
    float timeLimit = 600;
    // Once a checkpoint has saved, walk into the nearest death volume (or
    // stand unarmed before a monster), once, to play on from the checkpoint.
    bool dieOncePastCheckpoint = false;
    // Stop when the level is won, or go on into the next one (a campaign).
    bool playOnAfterWin = false;
};

class Bot {
public:
    explicit Bot(engine::Engine& engine, BotOptions options = {});
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // The level is over for the bot: won, ended, stuck or out of time.
    bool Done() const { return report_.outcome != Outcome::Playing; }
    const BotReport& report() const { return report_; }
    // Runs frames until Done() or the engine stops; the report.
    const BotReport& Play();
    // Monsters it sees now (the busy moments of a level).
    int MonstersInSight() const { return static_cast<int>(seen_.size()); }
    // Every level it finished, in order, when it plays on after a win.
    const std::vector<BotReport>& finished() const { return finished_; }

private:
    void Think(engine::Input& input);
    bool WatchTheGame();
    void NewLife(Player& player);
    // Past a checkpoint, with its one death still to come.
    bool SeekingDeath() const;
    void Tally(const Player& player, float dt);
    void Replan(const Player& player, engine::Vec3 at);
    Intent Decide(const Player& player, engine::Vec3 at, const Eye& eye, float dt);
    void AimAtSwitch(Intent& intent, const Eye& eye);
    int BestWeapon(const Player& player) const;
    // Notes the place, and leaves the goal (or the one given) alone for a while.
    void GiveUp(const std::string& reason, engine::Vec3 at, const Place* instead = nullptr);
    void Reached(const std::string& what);
    void Visit(engine::Vec3 at);
    void Finish(Outcome outcome);

    engine::Engine& engine_;
    BotOptions options_;
    BotReport report_;
    std::vector<BotReport> finished_;

    LevelMap map_;
    PlanMemory memory_;
    Pilot pilot_;
    Hands hands_;
    ScreenTaps taps_;
    std::optional<Goal> goal_;
    std::vector<Sighting> seen_;
    std::optional<engine::Vec3> lastSeenMonster_;
    std::vector<engine::Vec3> deathPlaces_;  // in this level
    std::vector<engine::Vec3> visited_;      // ... and where it has been

    engine::Ref<engine::GameObject> body_;  // the life the bot is playing
    float clock_ = 0;        // game seconds since the bot started
    float sincePlan_ = 1e9f;
    float sinceGoal_ = 0;     // with no goal
    float sinceHurt_ = 1e9f;
    float sinceWeaponKey_ = 1e9f;
    float sinceJump_ = 1e9f;
    float atGoal_ = 0;        // seconds standing where the goal is
    int lastVitals_ = 0;      // health plus armor a frame ago
    bool alive_ = false;
    bool diedOnPurpose_ = false;
    std::string levelStartSave_;  // the last save when the level began
    float sidestep_ = 1;
    int frame_ = 0;
};

}  // namespace playtest
