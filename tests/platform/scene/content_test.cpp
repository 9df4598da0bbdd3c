/*
 * Loads JSON templates and scenes from the test data folder and checks the objects they turn into.
 * Gun, Label and Stat list their fields in Reflect, which ties a JSON key to a member; the fixture
 * registers the two component types by name, so a file can ask for them. Loading a template gives
 * a shared Prefab, and Instantiate builds separate objects from it, with references resolved
 * before Awake. The scene tests go through SceneManager, where asynchronous loads and unloads
 * finish during a world step.
 */
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Mode { Walk, Run };

}  // namespace

// A specialization has to be declared in a namespace enclosing the template, so the unnamed
// namespace is closed before it and opened again after. It must also come before Gun, whose
// Reflect uses Mode.
template <>
struct engine::EnumNames<Mode> {
    // The strings are the spellings a file may use for the enum; any other, such as the 'Fly' of
    // the Broken template, is reported as an unknown value.
    static constexpr std::pair<Mode, const char*> values[] = {{Mode::Walk, "Walk"}, {Mode::Run, "Run"}};
};

namespace {

struct Stat {
    int rounds = 0;
    bool owned = false;
    // Each call to f hands back something callable, which is what lets the fields be chained.
    static void Reflect(Fields<Stat>& f) { f("rounds", &Stat::rounds)("owned", &Stat::owned); }
};

class Base : public Component {
public:
    float speed = 1;
    // A template, so that a subclass can pass its own Fields<T>: Gun hands in Fields<Gun>, and
    // &Base::speed converts to a member of Gun.
    template <class T>
    static void Reflect(Fields<T>& f) {
        f("speed", &Base::speed);
    }
};

class Gun : public Base {
public:
    std::string sound;
    bool loud = false;
    Vec3 offset;
    Quat turn;
    Color tint;
    Mode mode = Mode::Walk;
    std::vector<int> numbers;
    std::vector<Stat> stats;
    Ref<GameObject> muzzle;
    Ref<Gun> other;
    Ref<Prefab> bullet;
    // Left out of Reflect on purpose: Awake copies muzzle here, which shows whether the reference
    // was already filled at that moment.
    GameObject* muzzleAtAwake = nullptr;

    static void Reflect(Fields<Gun>& f) {
        // Inherited fields are not picked up by themselves; without this call "speed" would be an
        // unknown field of Gun.
        Base::Reflect(f);
        f("sound", &Gun::sound)("loud", &Gun::loud)("offset", &Gun::offset)("turn", &Gun::turn);
        f("tint", &Gun::tint)("mode", &Gun::mode)("numbers", &Gun::numbers)("stats", &Gun::stats);
        f("muzzle", &Gun::muzzle)("other", &Gun::other)("bullet", &Gun::bullet);
    }

protected:
    // Fields are filled before Awake, references included.
    void Awake() override { muzzleAtAwake = muzzle.get(); }
};

class Label : public Component {
public:
    std::string text;
    static void Reflect(Fields<Label>& f) { f("text", &Label::text); }
};

struct ContentTest : ::testing::Test {
    // Runs once per test, so the same types are registered again under the same names. This has to
    // happen before a template that names them is instantiated.
    ContentTest() {
        log::SetConsoleEnabled(false);
        TypeRegistry::Register<Gun>("Gun");
        TypeRegistry::Register<Label>("Label");
        Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
    }
    World world;
};

TEST_F(ContentTest, TemplateFieldsAndInternalReferences) {
    Ref<Prefab> p = Resources::Load("Prefabs/GUN");  // case-insensitive
    ASSERT_TRUE(p);
    EXPECT_EQ(Resources::Load("prefabs/gun").get(), p.get());  // cached
    GameObject* go = Instantiate(p, {1, 2, 3}, Quat::Identity());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Gun");
    EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 3}));
    Gun* gun = go->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->speed, 2.5f);
    EXPECT_EQ(gun->sound, "PistolShoot");
    EXPECT_TRUE(gun->loud);
    EXPECT_EQ(gun->offset, (Vec3{0, 1, 0}));
    // The angle is in degrees and comes back through a quaternion, hence the tolerance.
    EXPECT_NEAR(gun->turn.EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(gun->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(gun->mode, Mode::Run);
    EXPECT_EQ(gun->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(gun->stats.size(), 2u);
    EXPECT_EQ(gun->stats[1].rounds, 10);
    EXPECT_TRUE(gun->stats[1].owned);
    ASSERT_TRUE(gun->muzzle);
    EXPECT_EQ(gun->muzzle->name(), "MuzzleFlash");
    EXPECT_EQ(gun->muzzleAtAwake, gun->muzzle.get());
    EXPECT_EQ(gun->muzzle->layer(), 1);
    // The muzzle object is inactive, so this also shows that a reference can reach an inactive
    // child.
    EXPECT_FALSE(gun->muzzle->activeSelf());
    ASSERT_TRUE(gun->other);
    EXPECT_EQ(gun->other->sound, "Inner");
    EXPECT_TRUE(gun->bullet);
    EXPECT_EQ(gun->bullet->path(), "Prefabs/Bullet");

    // Two instances are independent, and each one's references point into itself.
    GameObject* second = Instantiate(p);
    // Were the references copied from the template as they are, both guns would share one muzzle.
    EXPECT_NE(second->GetComponent<Gun>()->muzzle.get(), gun->muzzle.get());
}

TEST_F(ContentTest, NestedTemplateInstance) {
    GameObject* go = Instantiate(Resources::Load("Prefabs/Rack"));
    ASSERT_NE(go, nullptr);
    Transform* t = go->transform().Find("Slot/Gun");
    ASSERT_NE(t, nullptr);
    // The position is relative to Slot, the parent in the outer template, not to the world.
    EXPECT_EQ(t->localPosition(), (Vec3{0, 0, 5}));
    EXPECT_TRUE(t->gameObject().GetComponent<Gun>()->muzzle);
}

TEST_F(ContentTest, AnInstanceChangesItsTemplatesComponentsByTypeAndAddsOthers) {
    log::Capture cap;
    GameObject* shelf = Instantiate(Resources::Load("Prefabs/Shelf"));
    ASSERT_NE(shelf, nullptr);
    GameObject& quiet = shelf->transform().Find("Quiet")->gameObject();
    // The entry names a type the template already has, so it edits that Gun; Label is not in the
    // template and is added.
    ASSERT_EQ(quiet.GetComponents<Gun>().size(), 1u);  // changed, not added
    const Gun& gun = *quiet.GetComponent<Gun>();
    EXPECT_EQ(gun.sound, "Silenced");
    EXPECT_FALSE(gun.loud);
    EXPECT_FALSE(gun.enabled());
    EXPECT_FLOAT_EQ(gun.speed, 2.5f);  // the rest as the template has it
    EXPECT_EQ(gun.numbers, (std::vector<int>{1, 2, 3}));
    // A path in the instance's entry starts where that entry is written; the template's stay its own.
    EXPECT_EQ(gun.muzzle.get(), &shelf->transform().Find("Hook")->gameObject());
    ASSERT_TRUE(gun.other);
    // The entry does not mention this reference, so it still leads to the inner gun of the
    // template.
    EXPECT_EQ(gun.other->sound, "Inner");
    ASSERT_NE(quiet.GetComponent<Label>(), nullptr);
    EXPECT_EQ(quiet.GetComponent<Label>()->text, "added");
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();

    // A plain object keeps two of a kind, and the template itself is untouched.
    EXPECT_EQ(shelf->transform().Find("Hook")->gameObject().GetComponents<Label>().size(), 2u);
    // A fresh instance still has the old sound, so the changes for Shelf did not leak into the
    // cached prefab.
    EXPECT_EQ(Instantiate(Resources::Load("Prefabs/Gun"))->GetComponent<Gun>()->sound, "PistolShoot");
}

TEST_F(ContentTest, ErrorsNameTheFileAndThePlace) {
    log::Capture cap;
    GameObject* go = Instantiate(Resources::Load("Prefabs/Broken"));
    ASSERT_NE(go, nullptr);  // what could be read is there
    auto errors = cap.Errors();
    // File, place and message must all occur in one and the same error; pieces spread over several
    // errors do not count.
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("Broken.json") != std::string::npos && e.find(a) != std::string::npos &&
                   e.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("unknown component type 'Laser'", "Broken/Child"));
    EXPECT_TRUE(has("has no field 'sped'", "Gun"));
    EXPECT_TRUE(has("expected a number", "speed"));
    EXPECT_TRUE(has("unknown value 'Fly'", "mode"));
    EXPECT_TRUE(has("no object at path 'Nowhere'", "muzzle"));

    // Drops the errors of Broken, so that the checks below can only match what the next loads log.
    cap.Clear();
    EXPECT_FALSE(Resources::Load("Prefabs/Malformed"));
    EXPECT_TRUE(cap.Contains("Malformed.json"));
    EXPECT_FALSE(Resources::Load("Prefabs/Missing"));
    EXPECT_TRUE(cap.Contains("Prefabs/Missing"));
}

TEST_F(ContentTest, TextResourcesAndFolders) {
    EXPECT_EQ(Resources::LoadText("Languages/english").value_or(""), "#Key \"Value\"\n");
    // The names come back without the extension, in the form LoadText takes.
    EXPECT_EQ(Resources::List("Languages/", ".txt"), (std::vector<std::string>{"Languages/English", "Languages/German"}));
    EXPECT_FALSE(Resources::LoadText("Languages/Klingon"));
}

TEST_F(ContentTest, AdditiveSceneCompletesAfterFramesAndUnloads) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Main"));
    auto op = SceneManager::LoadSceneAsync("Level");
    // Nothing of the scene exists until a step has run, so callers must not look for its objects
    // right after the call.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    world.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(GameObject::Find("LevelRoot"), nullptr);
    // Main is still loaded next to Level: the asynchronous load adds a scene and does not replace
    // the current one.
    EXPECT_EQ(world.Scenes().size(), 2u);
    // Scene references start at the scene's roots.
    Gun* gun = GameObject::Find("LevelRoot")->GetComponent<Gun>();
    ASSERT_TRUE(gun->muzzle);
    EXPECT_EQ(gun->muzzle->name(), "Target");
    // The 0.0f is what a missing key would give, so 0.5 can only come from the file.
    EXPECT_FLOAT_EQ(world.FindScene("Level")->settings().value("fogDensity", 0.0f), 0.5f);
    // A template placed in a scene keeps its references inside itself.
    Gun* placed = GameObject::Find("Placed Gun")->GetComponent<Gun>();
    ASSERT_TRUE(placed->muzzle);
    EXPECT_EQ(placed->muzzle->name(), "MuzzleFlash");
    EXPECT_EQ(world.FindScene("Level")->RootObjects().size(), 3u);

    // Unloading also waits for a step, and takes only the objects of the named scene with it.
    auto un = SceneManager::UnloadSceneAsync("Level");
    world.Step(0.1f);
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);

    log::Capture cap;
    // A scene that does not exist has failed as soon as the call returns, with no step in between.
    EXPECT_TRUE(SceneManager::LoadSceneAsync("NoSuchScene")->failed());
    EXPECT_TRUE(cap.Contains("NoSuchScene"));
}

// A scene is found by name inside the scenes folder; a path to a real file
// elsewhere, or back into the folder, is refused.
TEST_F(ContentTest, SceneNamesThatArePathsAreRefused) {
    // Several of these would lead to the real Main file if joined to the folder, so being refused
    // is not the same as not being found. The backslash form and the empty name are refused too.
    for (const char* name : {"../Scenes/Main", "./Main", "Scenes/../Scenes/Main", "..\\Scenes\\Main", ""}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so that a message from the previous one cannot satisfy the
        // check.
        log::Capture cap;
        EXPECT_FALSE(SceneManager::Exists(name));
        EXPECT_FALSE(SceneManager::LoadSceneImmediate(name));
        EXPECT_TRUE(SceneManager::LoadSceneAsync(name)->failed());
        EXPECT_TRUE(cap.Contains("not a scene name"));
    }
    EXPECT_TRUE(SceneManager::Exists("Main"));
}

}  // namespace
