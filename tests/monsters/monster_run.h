#pragma once
// Monsters in the test room with the player in control and armed: the
// plainest kind, made in code where each test needs it, and the room's real
// navigation mesh, pools, sounds and player.

#include "../weapons/weapons_run.h"
#include "monsters/monster_polter.h"
#include "persistence/settings.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"

#include <string>

namespace monsterstest {

// The poltergeist, the plainest kind on the common skeleton (it follows,
// throws and dies the common way), counting its appearances.
class PlainMonster : public MonsterPolter {
public:
    static void Reflect(engine::Fields<PlainMonster>& f) { MonsterThrower::Reflect(f); }

    using Monster::CanSeePlayer;
    int appearances = 0;

protected:
    void Appear() override {
        ++appearances;
        MonsterPolter::Appear();
    }
};

struct MonsterTypes {
    MonsterTypes() {
        RegisterRoomTypes();
        engine::TypeRegistry::Register<PlainMonster>("PlainMonster");
    }
};

class MonsterRun : public ::testing::Test, MonsterTypes {
protected:
    MonsterRun() {
        engine::Resources::AddRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
        Settings::Setting_Difficulty.SetValue(1);
    }

    Player& player() { return run.player(); }
    engine::Vec3 Body() { return run.body().position(); }
    void Frames(int n) { w.Frames(n); }
    void Seconds(float s) { w.Seconds(s); }
    template <class F>
    bool Until(F done, int limit = 600) {
        return w.Until(done, limit);
    }
    int Active(const char* templatePath) { return w.Active(templatePath); }
    int Sounds(const std::string& name) { return w.Sounds(name); }
    // Health and armor as given, reached without touching the other.
    void SetVitals(int health, int armor) {
        player().SetArmor(0);
        player().SetHealth(health);
        player().SetArmor(armor);
    }

    // A dormant monster placed as a level places one: state "Default", its
    // body hidden, a hit collider tagged "Enemy", an agent walking the room.
    PlainMonster& Place(engine::Vec3 at, int health = 30) {
        engine::GameObject* go = run.world().CreateObject("Plain Monster");
        go->SetActive(false);
        go->SetTag("Enemy");
        go->SetLayer(engine::Layers::NameToLayer("Enemy"));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.6f, 0.8f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetBaseOffset(0.9f);
        agent->SetSpeed(4);
        engine::GameObject* body = run.world().CreateObject("Body");
        body->transform().SetParent(&go->transform(), false);
        body->SetActive(false);
        engine::GameObject* mouth = run.world().CreateObject("Mouth");
        mouth->transform().SetParent(&go->transform(), false);
        mouth->transform().SetLocalPosition({0, 0.3f, 0.6f});
        auto* m = go->AddComponent<PlainMonster>();
        m->Name = "Plain";
        m->Id = 900 + ++placed_;
        m->Health = health;
        m->isMonster = m->Deployable = true;
        m->State = "Default";
        m->MonsterPrefab = body;
        m->SpawnThrowPosition = mouth;
        m->ThrowObject = engine::Resources::Load("Prefabs/Test/Spit");
        m->SpawnedAfretDeath = engine::Resources::Load("Prefabs/Effects/Weapon/Blood1");
        go->SetActive(true);
        Frames(1);  // started: its actions are bound
        return *m;
    }
    // Placed and appeared, in play.
    PlainMonster& Appeared(engine::Vec3 at, int health = 30) {
        PlainMonster& m = Place(at, health);
        m.CreateUnit();
        m.EnableMonster();
        return m;
    }
    // A monster from its template, waiting to appear.
    template <class T>
    T& FromTemplate(const char* path, engine::Vec3 at) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path), at, engine::Quat::Identity());
        EXPECT_NE(go, nullptr) << path;
        Frames(1);
        return *go->GetComponent<T>();
    }
    // A wall of level geometry.
    engine::GameObject& Wall(engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject* go = run.world().CreateObject("Wall");
        go->SetLayer(engine::Layers::NameToLayer("Env"));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return *go;
    }

    weaponstest::WeaponsRun w;  // the player in control, holding every weapon, firing only when told
    testroom::RoomRun& run = w.run;

private:
    int placed_ = 0;
};

}  // namespace monsterstest
