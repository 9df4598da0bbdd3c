#pragma once
// The test level started as a new game, the player in control, for the
// world objects' tests: things are dropped where the player stands, and
// the player walks into them.

#include "../scenario/test_room_run.h"
#include "core/game/direct_start.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace worldtest {

class WorldRun : public ::testing::Test {
protected:
    // `script`: an input script played from the run's first frame.
    explicit WorldRun(const std::string& script = "") : run(script, -1, {}, "MainScene") {
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(10);
    }

    Player& player() { return run.player(); }
    Weapon& Record(int number) { return *player().weaponManager->WeaponByNumber(number); }
    // Health and armor as given, reached without touching the other.
    void SetVitals(int health, int armor) {
        player().SetArmor(0);
        player().SetHealth(health);
        player().SetArmor(armor);
    }
    // An instance of a template at the player's feet, after a few frames.
    engine::Ref<engine::GameObject> Drop(const std::string& path) {
        engine::Vec3 at = run.body().position() + engine::Vec3(0, -0.9f, 0);
        engine::Ref<engine::GameObject> go(engine::Instantiate(engine::Resources::Load(path), at, engine::Quat::Identity()));
        run.Frames(3);
        return go;
    }

    testroom::TestRoomRun run;
};

}  // namespace worldtest
