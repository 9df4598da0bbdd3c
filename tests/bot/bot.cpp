/*
 * Turns the state of the game into input, frame by frame. Think, set as the engine's input feed,
 * first looks for a win or the end, then for a new body, tallies the life, and looks for monsters.
 * Replan picks a goal and heads the pilot for it; Decide turns goal, way and sightings into an
 * Intent, which the hands turn into input. Decide and its helpers may drop the goal, and set
 * sincePlan_ to 1e9 to have a new plan made on the next frame in control. The run is over once the
 * report's outcome is no longer Playing.
 */
#include "bot/bot.h"

#include "core/game_state.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "persistence/settings.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "player/player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

#include <fmt/format.h>

#include <cmath>

using engine::Vec3;

namespace playtest {
namespace {

constexpr float kPlanSeconds = 0.5f;
constexpr float kHurtLooksRound = 2;    // seconds it looks all round after a hit
constexpr float kStalledJump = 2.5f;    // no progress this long: jump and sidestep
constexpr float kStalledGiveUp = 12;    // ... this long: give the goal up for a while
constexpr float kGiveUpFor = 30;
constexpr float kNoGoalGiveUp = 10;     // nothing reachable this long: stuck
constexpr float kRefusedAfter = 1.5f;   // standing on a pickup this long: it is not taken
constexpr float kSwitchTries = 3;       // seconds to get the switch under the crosshair
constexpr float kUseReach = 2.4f;       // a little short of the use ray
// GiveUp ends the run as Stuck when it has noted this many.
constexpr std::size_t kMostStuckPlaces = 8;
constexpr float kLookAtTheFloor = 80;
constexpr std::size_t kMostGoalsListed = 60;
constexpr float kVisitStep = 2;  // how far apart the places it remembers having been
// The weapons it prefers, best first; the teleport gun is no weapon for a fight.
constexpr int kWeaponOrder[] = {5, 3, 2, 4, 1};

// Drops the height, so that a direction made from two positions stays horizontal.
Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

// An object that is inactive or about to be destroyed counts as gone too, and so does a place that
// has no object.
bool Gone(const Place& p) {
    const engine::GameObject* go = p.object.get();
    return !go || !go->activeInHierarchy() || go->IsDestroying();
}

GameState* Roster(GameStateId id) { return GameStatesManager::State(id); }

}  // namespace

Bot::Bot(engine::Engine& engine, BotOptions options) : engine_(engine), options_(options) {
    engine_.SetInputFeed([this](engine::Input& input) { Think(input); });
}

// The feed holds this bot's address, so it must be taken out before the bot goes.
Bot::~Bot() { engine_.SetInputFeed({}); }

const BotReport& Bot::Play() {
    while (!Done() && engine_.Frame()) {
    }
    return report_;
}

void Bot::Think(engine::Input& input) {
    const float dt = engine_.world().time().deltaTime;
    clock_ += dt;
    ++frame_;
    // Done() is tested first, so that a win or an end is not handled again on the frames after the
    // finish.
    if (Done() || WatchTheGame()) {
        hands_.Release(input);
        taps_.Release(input);
        return;
    }
    if (clock_ > options_.timeLimit) {
        Finish(Outcome::TimedOut);
        return;
    }
    // A life starts when a new body is put in the bot's control (after a
    // loading screen), and is tallied until it goes.
    Player* player = Player::Current();
    const bool inControl = player && player->playerPrefab && player->Enable();
    // NewLife comes before Tally because it sets lastVitals_ from the new body; otherwise the
    // difference from the old body's health could count as damage.
    if (inControl && player->playerPrefab.get() != body_.get()) NewLife(*player);
    // Does not ask for control, so a death that takes control away is still counted.
    if (player && body_ && player->playerPrefab.get() == body_.get()) Tally(*player, dt);
    if (!inControl) {
        hands_.Release(input);
        taps_.Feed(input);
        return;
    }
    taps_.Release(input);
    report_.seconds += dt;

    const Vec3 at = player->playerPrefab->transform().position();
    Eye eye{at + Vec3{0, 0.6f, 0}, player->playerPrefab->transform().forward(), sinceHurt_ < kHurtLooksRound};
    if (const engine::Camera* camera = engine::Camera::main()) {
        eye.position = camera->transform().position();
        eye.forward = camera->transform().forward();
    }
    // Sight is checked on every third frame. In between, seen_ is up to two frames old, which is
    // why Decide tests that the monster is still there.
    if (frame_ % 3 == 0) {
        seen_ = VisibleMonsters(eye);
        if (!seen_.empty()) lastSeenMonster_ = seen_.front().monster->transform().position();
    }
    sincePlan_ += dt;
    if (sincePlan_ >= kPlanSeconds || !goal_ || !goal_->Valid()) Replan(*player, at);

    const Intent intent = Decide(*player, at, eye, dt);
    // This runs on each frame, but Note keeps a text only once.
    for (const OffMeshLeg& leg : pilot_.way().offMesh) {
        report_.Note(fmt::format("the way leaves the navigation mesh from ({:.1f}, {:.1f}, {:.1f}) to ({:.1f}, {:.1f}, {:.1f})",
                                 leg.from.x, leg.from.y, leg.from.z, leg.to.x, leg.to.y, leg.to.z));
    }
    // With a setting of 11, one pixel of mouse movement turns the view by 0.22 degrees.
    const float degreesPerPixel = Settings::Setting_Sensentivity.Value() * 0.02f;
    hands_.Feed(input, intent, Facing::Along(eye.forward), degreesPerPixel, dt);
}

bool Bot::WatchTheGame() {
    GameState* now = GameStatesManager::CurrentState();
    if (!now) return false;
    if (now == Roster(GameStateId::End)) {
        // After a win that is played on from, report_ is blank until a new life starts. If the end
        // comes first, the last win's report is taken back and set to Playing, so that Finish can
        // mark it GameEnded.
        if (report_.level.empty() && !finished_.empty()) {
            // The last level's exit: its win screen led to the end.
            report_ = finished_.back();
            finished_.pop_back();
            report_.outcome = Outcome::Playing;
        } else {
            if (goal_ && goal_->place.kind == Place::Kind::End) Reached(goal_->place.Label());
            if (const Player* p = Player::Current()) report_.ended = p->GetPlayerData();
        }
        Finish(Outcome::GameEnded);
        return true;
    }
    // The win screen stays for many frames. Once the win is filed, the blank report's empty level
    // makes the later frames return here, so the win is counted once.
    if (now != Roster(GameStateId::Win) || report_.outcome != Outcome::Playing || report_.level.empty()) return false;
    Reached("exit");
    if (const Player* p = Player::Current()) report_.ended = p->GetPlayerData();
    if (!options_.playOnAfterWin) {
        Finish(Outcome::Won);
        return true;
    }
    // Set directly and copied to finished_; the reset then puts the outcome back to Playing, so
    // Done() stays false and Play goes on.
    report_.outcome = Outcome::Won;
    finished_.push_back(report_);
    report_ = {};
    body_ = nullptr;
    return true;
}

void Bot::NewLife(Player& player) {
    body_ = player.playerPrefab;
    const std::string level = LevelManager::Instance() ? LevelManager::Instance()->CurrentLevel.name : "";
    // A new body in the same level is a respawn: the report, the places of death and the visited
    // places carry on. The goal and the memory start afresh in both cases.
    if (report_.level != level) {
        report_.level = level;
        deathPlaces_.clear();
        visited_.clear();
        report_.started = player.GetPlayerData();
        diedOnPurpose_ = false;
        levelStartSave_ = Settings::Setting_LastSave.Value();
    }
    ++report_.lives;
    memory_.Clear();
    pilot_.Stop();
    goal_.reset();
    seen_.clear();
    lastSeenMonster_.reset();
    lastVitals_ = player.health() + player.armor();
    alive_ = true;
    // Larger than any plan interval, so a plan is made on this same frame.
    sincePlan_ = 1e9f;
    sinceGoal_ = 0;
}

void Bot::Tally(const Player& player, float dt) {
    sinceHurt_ += dt;
    sinceWeaponKey_ += dt;
    sinceJump_ += dt;
    const int vitals = player.health() + player.armor();
    // Only a net fall between two frames counts: 150 to 130 adds 20, while a gain just sets the
    // new mark.
    if (vitals < lastVitals_) {
        report_.damageTaken += lastVitals_ - vitals;
        sinceHurt_ = 0;
    }
    lastVitals_ = vitals;
    // alive_ lets each body die once, however many frames its health stays at zero.
    if (alive_ && player.health() <= 0) {
        alive_ = false;
        ++report_.deaths;
        deathPlaces_.push_back(player.playerPrefab->transform().position());
        // This death uses up the one that was wanted; SeekingDeath() is false from here on.
        if (SeekingDeath()) {
            diedOnPurpose_ = true;
            if (goal_) Reached(goal_->place.Label());
        }
    }
    report_.monsters = player.levelMonstersAmount;
    report_.kills = player.levelMonstersAmount - player.remainingMonsters;
    report_.secretsTotal = player.LevelSecretsAmount;
    report_.secrets = player.LevelSecretsAmount - player.remainingSecrets;
}

bool Bot::SeekingDeath() const {
    if (!options_.dieOncePastCheckpoint || diedOnPurpose_) return false;
    const std::string& save = Settings::Setting_LastSave.Value();
    // A checkpoint has been passed when the last save is a real one and differs from the one noted
    // as the level began.
    return save != levelStartSave_ && save != "none" && !save.empty();
}

void Bot::Replan(const Player& player, Vec3 at) {
    sincePlan_ = 0;
    map_.Read();
    // A sealed end goes as it is walked into, some seconds before the end screen.
    const Place::Kind kind = goal_ ? goal_->place.kind : Place::Kind::Spot;
    // Without a goal, kind is Spot, so goal_ is read only when there is one. Here an object that
    // has gone means it was taken or walked into.
    if ((kind == Place::Kind::Pickup || kind == Place::Kind::Key || kind == Place::Kind::End) && Gone(goal_->place)) {
        Reached(goal_->place.Label());
        goal_.reset();
    }
    Visit(at);
    const PlanInput in{map_, player, at, memory_, clock_, SeekingDeath(), lastSeenMonster_, deathPlaces_, visited_};
    Plan plan = ChooseGoal(in);
    if (!plan.goal) {
        goal_.reset();
        pilot_.Stop();
        sinceGoal_ += kPlanSeconds;
        if (sinceGoal_ >= kNoGoalGiveUp) {
            GiveUp(plan.whyNot, at, plan.notReached ? &*plan.notReached : nullptr);
            Finish(Outcome::Stuck);
        }
        return;
    }
    sinceGoal_ = 0;
    // The same goal keeps its atGoal_ time through replans. Reset every half second, it would
    // never reach the 1.5 s for a refused pickup or the 3 s for a switch.
    const bool same = goal_ && goal_->place.object == plan.goal->place.object &&
                      goal_->place.kind == plan.goal->place.kind;
    if (!same) atGoal_ = 0;
    goal_ = std::move(plan.goal);
    pilot_.Head(goal_->walkTo, goal_->arrive, goal_->place.kind == Place::Kind::Hazard);
}

// Builds the intent in layers, later ones overriding earlier ones: follow the way, leave acid,
// fight or work a switch, get unstuck, change weapon.
Intent Bot::Decide(const Player& player, Vec3 at, const Eye& eye, float dt) {
    Intent in;
    const Facing now = Facing::Along(eye.forward);
    in.look = {now.yaw, 0};
    in.walk = pilot_.Steer(at, map_, dt);
    if (in.walk) in.look.yaw = Facing::Along(*in.walk).yaw;

    const bool seeking = SeekingDeath();
    if (seeking) {
        in.look.pitch = kLookAtTheFloor;  // nothing under the crosshair for auto-fire to shoot
    } else if (const std::optional<Vec3> out = map_.WayOut(at)) {
        in.walk = out;  // out of the acid first
    }
    const bool fighting = !seen_.empty() && !seeking && seen_.front().monster;
    if (fighting) {
        const Sighting& target = seen_.front();
        const Vec3 to = target.aim - eye.position;
        in.look = Facing::Along(to);
        // The angle that 0.4 m covers at the target's distance, in degrees, but at least 2: about
        // 4.6 at 5 m, and 2 at 20 m, where it would be 1.1.
        const float tolerance = std::max(2.0f, std::atan2(0.4f, target.distance) * 57.3f);
        // Measured from where the eye points now, not from the wished look, so it fires only once
        // the turn has come round.
        in.fire = Vec3::Angle(eye.forward, to) < tolerance;
        if (target.distance < target.keepAway) in.walk = Level(at - target.monster->transform().position()).Normalized();
    } else if (goal_ && goal_->place.kind == Place::Kind::Switch && pilot_.Arrived()) {
        AimAtSwitch(in, eye);
    }

    // Time spent shooting is no time spent trying the switch or the pickup.
    if (goal_ && pilot_.Arrived() && !fighting) {
        atGoal_ += dt;
        const bool pickup = goal_->place.kind == Place::Kind::Pickup || goal_->place.kind == Place::Kind::Key;
        if (pickup && atGoal_ > kRefusedAfter && goal_->place.object) {
            memory_.Forget(*goal_->place.object, clock_ + kGiveUpFor);  // it stays: not wanted after all
            sincePlan_ = 1e9f;
        }
        // A spot has nothing to take or use, so arriving is enough to plan the next goal.
        if (goal_->place.kind == Place::Kind::Spot) sincePlan_ = 1e9f;
    }

    // No nearer for a while: hop and sidestep, then try something else.
    if (pilot_.HasTarget() && pilot_.Stalled() > kStalledJump && in.walk) {
        // At most one hop every 1.5 s, each to the other side; the sideways walk lasts for the
        // first half second after it.
        if (sinceJump_ > 1.5f) {
            in.jump = true;
            sinceJump_ = 0;
            sidestep_ = -sidestep_;
        }
        if (sinceJump_ < 0.5f) in.walk = Vec3::Cross(*in.walk, Vec3::Up()) * sidestep_;
    }
    if (goal_ && pilot_.Stalled() > kStalledGiveUp) GiveUp("no progress for " + std::to_string(static_cast<int>(kStalledGiveUp)) + " s", at);

    const int best = BestWeapon(player);
    const Weapon* current = player.weaponManager ? player.weaponManager->currentWeapon() : nullptr;
    // Firing holds the weapon, unless it is empty: then nothing would ever come of the trigger.
    const bool empty = current && current->currentAmmo <= 0;
    // best is 0 when no weapon has ammo, and the current one is then kept. Changes are at least a
    // second apart.
    if (best && current && current->WeaponNumber != best && sinceWeaponKey_ > 1 && (!in.fire || empty)) {
        in.weapon = best;
        sinceWeaponKey_ = 0;
    }
    return in;
}

void Bot::AimAtSwitch(Intent& intent, const Eye& eye) {
    engine::GameObject* lever = goal_->place.object.get();
    if (!lever) return;
    intent.walk.reset();
    intent.look = Facing::Along(goal_->place.position - eye.position);
    engine::RaycastHit hit;
    // The ray follows the present view, so use is pressed only when the crosshair has really
    // reached the switch.
    const bool under = engine::Physics::Raycast(eye.position, eye.forward, hit, kUseReach) &&
                       hit.collider->transform().IsChildOf(lever->transform());
    if (under || (hit.collider && &hit.collider->gameObject() == lever)) {
        intent.use = true;
        // Forget takes a time on the bot's clock. This one lies beyond any run, so the switch is
        // not chosen again until NewLife clears the memory.
        memory_.Forget(*lever, 1e9f);
        Reached(goal_->place.Label());
        goal_.reset();
        pilot_.Stop();
        sincePlan_ = 1e9f;
    } else if (atGoal_ > kSwitchTries) {
        // std::to_string gives "2.400000"; the first three characters leave "2.4".
        GiveUp("could not get it under the crosshair from " + std::to_string(kUseReach).substr(0, 3) + " m", eye.position);
    }
}

int Bot::BestWeapon(const Player& player) const {
    if (!player.weaponManager) return 0;
    for (int n : kWeaponOrder) {
        const Weapon* w = player.weaponManager->WeaponByNumber(n);
        if (w && w->have && w->currentAmmo > 0) return n;
    }
    return 0;
}

void Bot::GiveUp(const std::string& reason, Vec3 at, const Place* instead) {
    // what may point into goal_, so its label and position are copied into the report before goal_
    // is reset below.
    const Place* what = instead ? instead : goal_ ? &goal_->place : nullptr;
    if (report_.stuck.size() < kMostStuckPlaces) {
        report_.stuck.push_back({at, what ? what->Label() : "exit", what ? what->position : Vec3{}, reason});
    }
    if (goal_ && goal_->place.object) memory_.Forget(*goal_->place.object, clock_ + kGiveUpFor);
    goal_.reset();
    pilot_.Stop();
    sincePlan_ = 1e9f;
    if (report_.stuck.size() >= kMostStuckPlaces) Finish(Outcome::Stuck);
}

void Bot::Visit(Vec3 at) {
    for (Vec3 v : visited_) {
        // Keeps the remembered places at least 2 m apart, so standing still or going back adds
        // none.
        if (Vec3::Distance(v, at) < kVisitStep) return;
    }
    visited_.push_back(at);
}

void Bot::Reached(const std::string& what) {
    if (report_.goalsReached.size() < kMostGoalsListed) report_.goalsReached.push_back(what);
}

void Bot::Finish(Outcome outcome) {
    // The first outcome stands; a later call changes nothing.
    if (report_.outcome == Outcome::Playing) report_.outcome = outcome;
}

}  // namespace playtest
