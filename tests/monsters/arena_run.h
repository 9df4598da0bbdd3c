#pragma once
// The monster arena run as `shooter --headless --scene MonsterArena` runs it:
// its placed monsters wait to be woken by their triggers (or by a test), the
// player starts in play holding every weapon. `Run` plays the scene: the
// whole game (tests/scenario/test_room_run.h) or the room's own root
// (ArenaRoomRun below).

#include "../player/scene_run.h"
#include "monsters/monster.h"
#include "persistence/unit_editor.h"

#include <filesystem>
#include <string>

namespace monsterstest {

// The arena's placed units, by id.
enum ArenaUnit { kChicken = 11, kBoss = 21, kHatcher = 31, kAlien = 32, kPoltergeist = 33, kCandle = 34 };

template <class Run>
class ArenaRun {
public:
    explicit ArenaRun(const std::string& script = "", int frames = -1, std::filesystem::path screenshot = {})
        : run(script, frames, std::move(screenshot), "MonsterArena") {
        run.Frames(2);  // the player is made and in control
    }

    template <class T = Monster>
    T& Unit(int id) {
        MonoUnit* u = UnitEditor::FindById(id);
        EXPECT_NE(u, nullptr) << "no unit " << id << " in the arena";
        return *dynamic_cast<T*>(u);
    }
    // Stands the player at `at`, looking at `target`.
    void Stand(engine::Vec3 at, engine::Vec3 target) {
        run.body().SetPosition(at);
        const engine::Vec3 e = engine::Quat::LookRotation((target - at).Normalized()).EulerAngles();
        run.body().SetRotation(engine::Quat::Euler(0, e.y, 0));
    }

    Run run;
};

}  // namespace monsterstest
