#pragma once
// The alien: a walking thrower that warps. It follows the player on the
// navigation mesh (the agent steers it; it turns by itself only while it
// attacks), and every few active seconds it vanishes behind its effect and
// shows up at a point of the mesh near the player, even in the middle of
// an attack. Like every kind, its hit collider waits for the appearance: an
// unseen alien must neither stop shots nor be killed before it shows.

#include "monsters/monster_thrower.h"

class MonsterAlien : public MonsterThrower {
public:
    bool wasStartWarp = false;  // the warp routine runs (it is started once)
    int warpTick = 0;           // active seconds the warp routine has counted

    MonsterAlien() { AttackDamage = 20; }

    static void Reflect(engine::Fields<MonsterAlien>& f) { MonsterThrower::Reflect(f); }

    // The warp period in active seconds: 3 on easy and normal, 2 on hard.
    static int warpEnableOnTick();

protected:
    void Think() override;
    SoundCue AppearSound() const override { return {"AlienShow", 3}; }
    void OnMonsterEnabled() override;
    void OnDisable() override;

private:
    engine::Routine WarpTick();
    // One try at a point of the mesh near the player; none there, nothing happens.
    engine::Routine Warp();
};
