#pragma once
// The monster kinds in the test room as a level has them: made from their
// real templates (body, animator, sounds, projectiles, effects), placed
// dormant on the room's navigation mesh and woken by the test.

#include "monster_run.h"

#include "platform/nav/nav_mesh.h"
#include "platform/scene/template_builder.h"

namespace monsterstest {

// A dormant monster of the template in `w`'s room, standing on the floor under `at`.
template <class Kind>
Kind& PlaceKind(weaponstest::WeaponsRun& w, const char* templatePath, engine::Vec3 at, int id) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load(templatePath), at, engine::Quat::Identity());
    EXPECT_NE(go, nullptr) << templatePath;
    Kind* m = go->GetComponent<Kind>();
    EXPECT_NE(m, nullptr) << templatePath;
    m->Id = id;
    go->transform().SetPosition({at.x, m->NavMesh->baseOffset(), at.z});
    w.Frames(1);  // started: its actions are bound
    return *m;
}

class KindRun : public MonsterRun {
protected:
    // A template with a mistake (a field, a path, a clip) is logged, not fatal: catch it here.
    ~KindRun() override {
        for (const std::string& problem : run.Problems()) ADD_FAILURE() << problem;
    }

    // Placed, appeared and in play.
    template <class Kind>
    Kind& AppearedKind(const char* templatePath, engine::Vec3 at) {
        Kind& m = PlaceKind<Kind>(w, templatePath, at, 950 + ++placed_);
        m.CreateUnit();
        m.EnableMonster();
        return m;
    }

    // Where a monster's feet are: its middle less the agent's lift.
    static engine::Vec3 Feet(const Monster& m) {
        return m.transform().position() - engine::Vec3{0, m.NavMesh->baseOffset(), 0};
    }
    static bool OnNavMesh(engine::Vec3 p) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(p, hit, 0.3f);
    }
    static float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

private:
    int placed_ = 0;
};

}  // namespace monsterstest
