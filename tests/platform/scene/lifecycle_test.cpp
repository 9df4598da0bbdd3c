/*
 * Drives a World by hand, one Step per frame, and checks which component callbacks run, in what
 * order and how often. Probe writes each callback into the vector g_calls points to; the fixture
 * sets that pointer, and tests empty the list with Take between phases so that each check sees
 * only new entries. The rest covers handles to destroyed objects, errors inside callbacks, fixed
 * steps, lookups by name, tag and type, and the freeing of deep trees.
 */
#include "platform/log/log.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Null outside a running test, which makes Probe record nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every callback as "name.Callback".
class Probe : public Component {
public:
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(gameObject().name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsoleEnabled(false);
        g_calls = &calls;
    }
    // Members are destroyed in reverse order, calls before world. A Probe called back while the
    // world goes down would otherwise write into a vector that no longer exists.
    void TearDown() override { g_calls = nullptr; }
    // Returns what was recorded so far and leaves the list empty, so counts and comparisons start
    // afresh.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    World world;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbackOrderOfASmallHierarchy) {
    // Equal to the frame time used below, so each step holds exactly one FixedUpdate.
    world.time().fixedDeltaTime = 1.0f / 60;
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    parent->AddComponent<Probe>();
    child->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent, before any step; Start waits for the first
    // frame.
    EXPECT_EQ(Take(), (Calls{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    world.Step(1.0f / 60);
    // A callback runs on all components before the next kind begins, and Start comes ahead of the
    // first FixedUpdate.
    EXPECT_EQ(Take(), (Calls{"P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update",
                             "P.LateUpdate", "C.LateUpdate"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"P.OnDisable", "C.OnDisable"}));
    world.Step(1.0f / 60);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"P.OnEnable", "C.OnEnable"}));  // no second Awake or Start
    world.Destroy(parent);
    world.Step(1.0f / 60);
    Calls c = Take();
    // Destroy waits for the end of the frame, so ticks of this last step may come first; only the
    // final four entries are compared. All OnDisable calls come before the first OnDestroy.
    Calls tail(c.end() - 4, c.end());
    EXPECT_EQ(tail, (Calls{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = world.CreateObject("A");
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    // Activation delivers the Awake that was held back, and then OnEnable.
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentStaysInactive) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    parent->SetActive(false);
    // activeSelf is the object's own switch and ignores the parent; activeInHierarchy needs the
    // parent to be active as well.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBeforeFirstTickStartsWhenEnabled) {
    GameObject* go = world.CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    // The component has already had Awake and OnEnable, but no Start yet.
    p->SetEnabled(false);
    world.Step(0.1f);
    // Throws away the entries from before re-enabling, so that c[0] is the new OnEnable, which
    // SetEnabled sends at once; Start follows in the next step.
    Take();
    p->SetEnabled(true);
    world.Step(0.1f);
    Calls c = Take();
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[0], "A.OnEnable");
    EXPECT_EQ(c[1], "A.Start");
}

TEST_F(LifecycleTest, HandlesReadAbsentAfterDestructionAtEndOfFrame) {
    GameObject* go = world.CreateObject("A");
    Ref<GameObject> ref = go;
    Ref<Probe> probe = go->AddComponent<Probe>();
    world.Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(ref == nullptr);
    // Using an absent handle throws instead of following a dangling pointer; the world catches
    // this when it happens in a callback.
    EXPECT_THROW(probe->enabled(), MissingReference);
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnce) {
    GameObject* go = world.CreateObject("A");
    Ref<GameObject> ref = go;
    world.DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(world.Objects().empty());
}

// A component that uses a destroyed handle: the error is logged with its
// name and the rest of the frame still runs.
class UsesAbsent : public Component {
public:
    Ref<GameObject> target;

protected:
    void Update() override { target->SetActive(false); }
};

TEST_F(LifecycleTest, AbsentHandleUseIsLoggedAndTheFrameGoesOn) {
    log::Capture cap;
    GameObject* a = world.CreateObject("A");
    auto* user = a->AddComponent<UsesAbsent>();
    GameObject* doomed = world.CreateObject("D");
    user->target = doomed;
    // Destroyed after the handle was set and before the step, so the Update of UsesAbsent meets an
    // absent target.
    world.DestroyImmediate(doomed);
    world.CreateObject("B")->AddComponent<Probe>();
    world.Step(0.1f);
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_NE(cap.Errors()[0].find("UsesAbsent"), std::string::npos);
    EXPECT_NE(cap.Errors()[0].find("Update"), std::string::npos);
    // B was created after A and LateUpdate comes after Update, so both the later component and the
    // later phase still ran.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "B.LateUpdate"), calls.end());
}

TEST_F(LifecycleTest, ThrowingCallbackDoesNotStopOthers) {
    log::Capture cap;
    world.CreateObject("A")->AddComponent<Probe>()->throwInUpdate = true;
    world.CreateObject("B")->AddComponent<Probe>();
    world.Step(0.1f);
    EXPECT_TRUE(cap.Contains("boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "B.Update"), calls.end());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    world.time().fixedDeltaTime = 0.02f;
    world.CreateObject("A")->AddComponent<Probe>();
    world.Step(0.1f);
    // 0.1 s of game time in steps of 0.02 s makes 5 fixed steps in one frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 5);
    Take();
    // At scale 0 no game time passes, so no fixed step falls due, though Update still runs with a
    // deltaTime of 0.
    Time::SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.Update"), 1);  // frames go on
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 2u);
}

// Overrides one tick only; its subclass adds another.
class LateOnly : public Component {
protected:
    // No null check is needed here: it runs only from Step, while the fixture has g_calls set.
    void LateUpdate() override { g_calls->push_back(gameObject().name() + ".LateUpdate"); }
};
class LateAndFixed : public LateOnly {
protected:
    void FixedUpdate() override { g_calls->push_back(gameObject().name() + ".FixedUpdate"); }
};

TEST_F(LifecycleTest, EachComponentGetsTheTicksItsTypeOverridesInOrderAcrossReEnabling) {
    world.time().fixedDeltaTime = 0.1f;
    auto* a = world.CreateObject("A")->AddComponent<LateOnly>();
    world.CreateObject("B")->AddComponent<LateAndFixed>();
    world.CreateObject("C")->AddComponent<Probe>();
    world.Step(0.1f);
    // The first frame also holds Awake, OnEnable and Start from Probe, so it is dropped and only
    // steady frames are compared.
    Take();
    for (int i = 0; i < 2; ++i) {
        world.Step(0.1f);
        EXPECT_EQ(Take(), (Calls{"B.FixedUpdate", "C.FixedUpdate", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                 "C.LateUpdate"}));
    }
    // Going live again puts a component last, with the same ticks as before.
    a->SetEnabled(false);
    // Off and on again moves A behind C, which is why A.LateUpdate changes from first to last in
    // the list below.
    a->SetEnabled(true);
    world.Step(0.1f);
    Take();
    world.Step(0.1f);
    EXPECT_EQ(Take(), (Calls{"B.FixedUpdate", "C.FixedUpdate", "C.Update", "B.LateUpdate", "C.LateUpdate",
                             "A.LateUpdate"}));
}

// A base tick tells the world that the type does without it, so an override
// that called one would drop out of its own tick: none can.
class CallsBaseTick : public Component {
public:
    // Being a template makes the calls depend on Self, so one that is not allowed turns its
    // requires expression false. In a plain function it would be a compile error.
    template <class Self = CallsBaseTick>
    static constexpr bool CanCall() {
        // Joined with "or", so the result is false only if none of the three base ticks can be
        // called.
        return requires(Self& s) { s.Component::Update(); } || requires(Self& s) { s.Component::LateUpdate(); } ||
               requires(Self& s) { s.Component::FixedUpdate(); };
    }

protected:
    void Update() override {}
};
static_assert(!CallsBaseTick::CanCall());

TEST_F(LifecycleTest, APhysicsStepOfZeroOrLessSetWhileRunningKeepsTheLastOne) {
    world.time().fixedDeltaTime = 0.05f;
    world.CreateObject("A")->AddComponent<Probe>();
    // Runs one frame with a usable step, so that there is a last good value to go back to.
    world.Step(0.1f);
    // NaN needs its own case, as it compares false with everything and a test such as "step <= 0"
    // would let it pass.
    for (float bad : {0.0f, -0.02f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        Take();
        log::Capture cap;
        world.time().fixedDeltaTime = bad;
        world.Step(0.1f);  // returns: no endless catching up
        EXPECT_TRUE(cap.Contains("cannot run"));
        EXPECT_EQ(world.time().fixedDeltaTime, 0.05f);
        // With the old 0.05 s back in force, a 0.1 s frame holds 2 fixed steps, in the same frame
        // that was given the bad value.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 2);
    }
}

TEST_F(LifecycleTest, LookupsByTypeTagAndPath) {
    GameObject* a = world.CreateObject("Player");
    a->SetTag("Player");
    GameObject* cam = world.CreateObject("Main Camera", &a->transform());
    GameObject* weapons = world.CreateObject("Weapons", &cam->transform());
    weapons->AddComponent<Probe>();
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Transform::Find starts at the children and leaves out the object's own name, while
    // GameObject::Find takes a path from the root.
    EXPECT_EQ(a->transform().Find("Main Camera/Weapons"), &weapons->transform());
    EXPECT_EQ(a->transform().Find("Main Camera/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Player/Main Camera/Weapons"), weapons);
    EXPECT_NE(a->GetComponentInChildren<Probe>(), nullptr);
    weapons->SetActive(false);
    // Searches skip inactive objects unless true is passed, and so does FindObjectOfType below.
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
}

}  // namespace

namespace {

TEST(WorldTeardownTest, DeepTreesAreFreedCleanly) {
    // Parents freed after their children must not see them any more.
    std::vector<std::string> calls;
    // There is no fixture here, so the pointer is set by hand and must be cleared before calls
    // goes out of scope.
    g_calls = &calls;
    {
        // The inner block ends the world while calls is still alive, so callbacks during teardown
        // have somewhere to write.
        World world;
        GameObject* parent = world.CreateObject("Root");
        // Each object becomes the parent of the next, giving a chain 300 levels below Root, with
        // N299 at the bottom.
        for (int i = 0; i < 300; ++i) {
            parent = world.CreateObject(fmt::format("N{}", i), &parent->transform());
            parent->AddComponent<Probe>();
        }
        world.CreateObject("Sibling", &GameObject::Find("Root")->transform());
        world.DestroyImmediate(GameObject::Find("Root"));
        EXPECT_TRUE(world.Objects().empty());
    }
    g_calls = nullptr;
    // Exactly 1 means that destroying Root reached the deepest object, and that the end of the
    // world did not call it a second time.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "N299.OnDestroy"), 1);
}

}  // namespace
